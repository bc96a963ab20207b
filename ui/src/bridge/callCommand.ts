// The primitive every command and plugin wrapper goes through. It adds nothing:
// no retry, no time limit, no wording of its own; a rejection carries the
// core's or the shell's text untouched.
import { currentIpc, kNoTransportText, type IpcArgs } from './ipc';

// Keys whose value the caller left undefined are left out; null is sent as null.
function withoutUndefined(args: Record<string, unknown>): Record<string, unknown> {
  const sent: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(args)) {
    if (value !== undefined) sent[key] = value;
  }
  return sent;
}

export function invokeRaw(
  name: string,
  args: IpcArgs = {},
  headers?: Record<string, string>,
): Promise<unknown> {
  const ipc = currentIpc();
  if (!ipc) return Promise.reject(kNoTransportText);
  const sent = args instanceof Uint8Array ? args : withoutUndefined(args);
  return headers ? ipc.invoke(name, sent, { headers }) : ipc.invoke(name, sent);
}
