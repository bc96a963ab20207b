/*
 * The bridge between the app's own pages and the native core, injected at
 * document start into the top frame of those pages. The contract it keeps:
 *
 * # The page ↔ core transport contract (shared by the shell helper and the interface helper)
 *
 * The platform layer injects, at document start in the top frame of the app's own pages only, a script that
 * defines one frozen global object `window.__PELMORA_IPC__`. It is the ONLY thing the interface's bridge
 * (`ui/src/bridge/`) touches; tests and the browser dev server install a fake with the same contract.
 *
 * ```ts
 * interface PelmoraIpc {
 *   // Calls a core command (snake_case name, e.g. "get_manuscripts") or a plugin command
 *   // ("plugin:dialog|open", "plugin:fs|write_file", "plugin:event|listen", ...).
 *   // `args` is a JSON object, or a Uint8Array for a raw-bytes call (only plugin:fs|write_file, with headers).
 *   // Resolves with the decoded JSON reply; rejects with the error text as a plain string (never an Error).
 *   invoke(cmd: string, args?: object | Uint8Array, options?: { headers?: Record<string, string> }): Promise<unknown>;
 *   // Registers a handler that may fire many times; returns its callback id.
 *   transformCallback(handler: (message: unknown) => void): number;
 *   // Drops a callback registered with transformCallback.
 *   unregisterCallback(id: number): void;
 *   // Start-up data: the system's languages, most preferred first ("sv-SE", "sv", "de-AT", "de"),
 *   // frozen. The web view's navigator shows only the first of them.
 *   readonly systemLanguages: readonly string[];
 * }
 * ```
 *
 * Events: the interface subscribes with `invoke("plugin:event|listen", {event, target: {kind: "Any"}, handler: <callback id>})`,
 * which resolves with a numeric event id; it unsubscribes with `invoke("plugin:event|unlisten", {event, eventId})`.
 * When the core emits an event, the platform calls each subscribed callback with one object
 * `{ event: string, id: number, payload: unknown }` (payload already decoded from JSON). Events emitted
 * before any page listener exists are queued by the platform and delivered when a listener for that name
 * subscribes. The page can neither emit nor forge events the core listens to.
 */
(() => {
  'use strict';
  // Only the app's own pages, and only their top frame, get the bridge.
  if (window.top !== window || window.location.protocol !== '__PELMORA_SCHEME__:') return;
  if (Object.prototype.hasOwnProperty.call(window, '__PELMORA_IPC__')) return;
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.pelmoraIpc;
  if (!channel) return;
  // Taken now, before any page code runs, so nothing can swap them later.
  const post = channel.postMessage.bind(channel);
  const parseJson = JSON.parse;
  const stringifyJson = JSON.stringify;
  const TOKEN = '__PELMORA_TOKEN__';
  const EVENTS_COMMAND = '__pelmora_events';
  const SYSTEM_LANGUAGES = Object.freeze(__PELMORA_LANGUAGES__);

  const callbacks = new Map();
  let nextCallbackId = 1;
  let pumping = false;

  function toBase64(bytes) {
    let binary = '';
    const step = 0x8000;
    for (let offset = 0; offset < bytes.length; offset += step) {
      binary += String.fromCharCode.apply(null, bytes.subarray(offset, offset + step));
    }
    return btoa(binary);
  }

  function errorText(error) {
    if (typeof error === 'string') return error;
    if (error && typeof error.message === 'string') return error.message;
    return String(error);
  }

  // The app answers every call with a rejection whose text is an envelope
  // {ok, body}: body is the reply's JSON text when ok and the error text
  // otherwise. Any other rejection, or a plain reply, is WebKit's own.
  function envelopeOf(text) {
    try {
      const envelope = parseJson(text);
      if (envelope && typeof envelope.ok === 'boolean' && typeof envelope.body === 'string') return envelope;
    } catch {
      // not an envelope
    }
    return null;
  }

  function send(message) {
    let text;
    try {
      text = stringifyJson(message);
    } catch (error) {
      return Promise.reject(errorText(error));
    }
    return post(text).then(
      () => {
        throw 'The app gave no answer';
      },
      (error) => {
        const envelope = envelopeOf(errorText(error));
        if (!envelope) throw errorText(error);
        if (envelope.ok) return parseJson(envelope.body);
        throw envelope.body;
      },
    );
  }

  // Events come as replies to a standing request that is renewed after each
  // batch, so they reach the page as data and never as script.
  function pumpEvents() {
    if (pumping) return;
    pumping = true;
    const next = () => {
      send({ token: TOKEN, cmd: EVENTS_COMMAND }).then(
        (deliveries) => {
          for (const delivery of deliveries) {
            const handler = callbacks.get(delivery.handler);
            if (!handler) continue;
            try {
              handler({ event: delivery.event, id: delivery.id, payload: parseJson(delivery.payload) });
            } catch (error) {
              console.error(error);
            }
          }
          next();
        },
        () => {
          pumping = false;
        },
      );
    };
    next();
  }

  function invoke(cmd, args, options) {
    const message = { token: TOKEN, cmd: String(cmd) };
    if (args instanceof ArrayBuffer) args = new Uint8Array(args);
    if (args instanceof Uint8Array) {
      message.bytes = toBase64(args);
      message.headers = (options && options.headers) || {};
    } else {
      message.args = args === undefined ? {} : args;
    }
    if (message.cmd === 'plugin:event|listen') pumpEvents();
    return send(message);
  }

  function transformCallback(handler) {
    const id = nextCallbackId++;
    callbacks.set(id, handler);
    return id;
  }

  function unregisterCallback(id) {
    callbacks.delete(id);
  }

  Object.defineProperty(window, '__PELMORA_IPC__', {
    value: Object.freeze({ invoke, transformCallback, unregisterCallback, systemLanguages: SYSTEM_LANGUAGES }),
    writable: false,
    enumerable: false,
    configurable: false,
  });

  // Links meant for a new window (target "_blank", or Control or Shift held)
  // open in the system's browser or mail or phone handler instead.
  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const path = typeof event.composedPath === 'function' ? event.composedPath() : [];
    const link = path.find((node) => node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement);
    if (!link || !link.href) return;
    const wantsNewWindow = link.target === '_blank' || event.ctrlKey || event.shiftKey;
    const protocol = new URL(link.href).protocol;
    if (!wantsNewWindow || !['http:', 'https:', 'mailto:', 'tel:'].includes(protocol)) return;
    event.preventDefault();
    invoke('plugin:opener|open_url', { url: link.href }).catch((error) => console.error(error));
  });
})();
