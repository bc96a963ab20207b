// A stand-in for the platform's transport with the same contract: tests, the
// dev server and the browser checks install it as `window.__PELMORA_IPC__`.
// It imports nothing, so the browser checks can bundle it on its own.

type Args = Record<string, unknown> | Uint8Array;
type Reply = unknown;

// A handler answers a call; throwing (or rejecting with) a text rejects the call
// with that text, as the core's commands do.
export type FakeHandler = (args: Args, headers?: Record<string, string>) => Reply | Promise<Reply>;

interface FakeCall {
  cmd: string;
  args: Args;
  headers?: Record<string, string>;
}

export interface FakeIpc {
  invoke(cmd: string, args?: Args, options?: { headers?: Record<string, string> }): Promise<unknown>;
  transformCallback(handler: (message: unknown) => void): number;
  unregisterCallback(id: number): void;
  /** Every call, in the order made (event plugin calls included). */
  readonly calls: FakeCall[];
  /** Calls of one command, in the order made. */
  callsOf(cmd: string): FakeCall[];
  setHandler(cmd: string, handler: FakeHandler): void;
  /** Emits a core event; queued until a listener for that name exists. */
  emit(event: string, payload: unknown): void;
  listenerCount(event: string): number;
}

interface Subscription {
  event: string;
  callbackId: number;
}

export function createFakeIpc(handlers: Record<string, FakeHandler> = {}): FakeIpc {
  const table = new Map<string, FakeHandler>(Object.entries(handlers));
  const callbacks = new Map<number, (message: unknown) => void>();
  const subscriptions = new Map<number, Subscription>();
  const queued: { event: string; payload: unknown }[] = [];
  const calls: FakeCall[] = [];
  let nextCallbackId = 1;
  let nextEventId = 1;

  const deliver = (event: string, payload: unknown): boolean => {
    let delivered = false;
    for (const [eventId, sub] of subscriptions) {
      if (sub.event !== event) continue;
      const callback = callbacks.get(sub.callbackId);
      if (!callback) continue;
      callback({ event, id: eventId, payload });
      delivered = true;
    }
    return delivered;
  };

  const flushQueued = (event: string) => {
    for (let index = 0; index < queued.length; ) {
      if (queued[index].event === event) {
        const [item] = queued.splice(index, 1);
        deliver(item.event, item.payload);
      } else {
        index += 1;
      }
    }
  };

  const builtIn: Record<string, FakeHandler> = {
    'plugin:event|listen': (args) => {
      const { event, handler } = args as { event: string; handler: number };
      const eventId = nextEventId++;
      subscriptions.set(eventId, { event, callbackId: handler });
      // Queued events reach the new listener after the listen call has answered.
      setTimeout(() => flushQueued(event), 0);
      return eventId;
    },
    'plugin:event|unlisten': (args) => {
      subscriptions.delete((args as { eventId: number }).eventId);
      return null;
    },
  };

  const ipc: FakeIpc = {
    calls,
    async invoke(cmd, args = {}, options) {
      calls.push({ cmd, args, headers: options?.headers });
      const handler = table.get(cmd) ?? builtIn[cmd];
      if (!handler) throw `Command ${cmd} not found`;
      try {
        const reply = await handler(args, options?.headers);
        return reply === undefined ? null : reply;
      } catch (reason) {
        throw typeof reason === 'string' ? reason : String((reason as Error)?.message ?? reason);
      }
    },
    transformCallback(handler) {
      const id = nextCallbackId++;
      callbacks.set(id, handler);
      return id;
    },
    unregisterCallback(id) {
      callbacks.delete(id);
    },
    callsOf(cmd) {
      return calls.filter((call) => call.cmd === cmd);
    },
    setHandler(cmd, handler) {
      table.set(cmd, handler);
    },
    emit(event, payload) {
      if (!deliver(event, payload)) queued.push({ event, payload });
    },
    listenerCount(event) {
      let count = 0;
      for (const sub of subscriptions.values()) {
        if (sub.event === event && callbacks.has(sub.callbackId)) count += 1;
      }
      return count;
    },
  };
  return ipc;
}

export function installFakeIpc(ipc: FakeIpc): FakeIpc {
  (window as unknown as { __PELMORA_IPC__?: unknown }).__PELMORA_IPC__ = ipc;
  return ipc;
}

function base64UrlOfText(text: string): string {
  const bytes = new TextEncoder().encode(text);
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

/** An unsigned token with the given claims, shaped like an ID token. */
export function fakeIdToken(claims: Record<string, unknown>): string {
  return `${base64UrlOfText('{"alg":"none"}')}.${base64UrlOfText(JSON.stringify(claims))}.sig`;
}

export interface DemoOptions {
  /** Start signed in (a kept session) instead of at the sign-in screen. */
  signedIn?: boolean;
  /** Delay before a browser sign-in completes, in ms; negative: it fails. */
  signInDelayMs?: number;
  name?: string;
  email?: string;
}

/** A signed-out writer with an empty library who can sign in: the dev server and browser checks. */
export function createDemoIpc(options: DemoOptions = {}): FakeIpc {
  const claims = {
    sub: 'demo|writer',
    name: options.name ?? 'Ada Lovelace',
    email: options.email ?? 'ada@example.com',
    exp: Math.floor(Date.now() / 1000) + 3600,
  };
  const tokens = { access_token: 'demo-access-token', id_token: fakeIdToken(claims) };
  let signedIn = options.signedIn ?? false;
  const delay = options.signInDelayMs ?? 1200;
  const ipc = createFakeIpc({
    // Like the core, the demo keeps the pair of a signed-in writer.
    auth_read_stored_session: () => (signedIn ? tokens : { access_token: null, id_token: null }),
    auth_try_refresh: () => {
      if (!signedIn) throw 'No refresh token stored';
      return tokens;
    },
    auth_restore_session: () => null,
    auth_login: () => {
      setTimeout(() => {
        if (delay < 0) {
          ipc.emit('auth-error', 'Missing code or state in callback URL');
          return;
        }
        signedIn = true;
        ipc.emit('auth-complete', tokens);
      }, Math.abs(delay));
      return 'https://id.example.test/authorize?response_type=code&state=demo';
    },
    auth_logout: () => {
      signedIn = false;
      return null;
    },
    get_manuscripts: () => [],
    get_credit_balance: () => 3,
  });
  return ipc;
}
