// Core events: subscribe a handler to a named event; the promise resolves with
// the unsubscribe function once the shell has answered the subscription.
import { invokeRaw } from './callCommand';
import { currentIpc, kNoTransportText } from './ipc';

interface EventPayloads {
  'auth-complete': { access_token: string; id_token: string };
  'auth-error': string;
  'payment-success': null;
  'payment-cancel': null;
}

type EventName = keyof EventPayloads;

export type Unsubscribe = () => Promise<void>;

interface EventMessage {
  event: string;
  id: number;
  payload: unknown;
}

// Local registrations by event name and event id, so that an unsubscribe drops
// its own callback before telling the shell.
const registrations = new Map<string, number>();
const registrationKey = (name: string, eventId: number) => `${name}#${eventId}`;

export async function listenEvent<Name extends EventName>(
  name: Name,
  handler: (payload: EventPayloads[Name]) => void,
): Promise<Unsubscribe> {
  const ipc = currentIpc();
  if (!ipc) throw kNoTransportText;
  const callbackId = ipc.transformCallback((message) => {
    handler((message as EventMessage).payload as EventPayloads[Name]);
  });
  let eventId: number;
  try {
    eventId = (await invokeRaw('plugin:event|listen', {
      event: name,
      target: { kind: 'Any' },
      handler: callbackId,
    })) as number;
  } catch (reason) {
    ipc.unregisterCallback(callbackId);
    throw reason;
  }
  registrations.set(registrationKey(name, eventId), callbackId);
  return () => unlistenEvent(name, eventId);
}

async function unlistenEvent(name: string, eventId: number): Promise<void> {
  const key = registrationKey(name, eventId);
  const callbackId = registrations.get(key);
  if (callbackId !== undefined) {
    registrations.delete(key);
    currentIpc()?.unregisterCallback(callbackId);
  }
  await invokeRaw('plugin:event|unlisten', { event: name, eventId });
}
