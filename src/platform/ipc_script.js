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

  // Page script may replace any global, prototype method or getter once it
  // runs, and what the bridge consulted then would see its messages (with the
  // token) or its replies. So everything the bridge calls is taken now, before
  // any page code runs, and called directly (never looked up on a value):
  // messages are written as text from JSON texts of the page's arguments, so
  // no object ever holds the token; replies are read from WebKit's promise
  // with the original `then`, never through a page-reachable lookup.
  const post = channel.postMessage.bind(channel);
  const parseJson = JSON.parse;
  const stringifyJson = JSON.stringify;
  const apply = Reflect.apply;
  const defineProperty = Object.defineProperty;
  const freeze = Object.freeze;
  const ownDescriptor = Object.getOwnPropertyDescriptor;
  const hasOwnProperty = Object.prototype.hasOwnProperty;
  const PromiseConstructor = Promise;
  const promiseThen = Promise.prototype.then;
  const toText = String;
  const fromCharCode = String.fromCharCode;
  const toBase64Text = btoa;
  const ArrayBufferConstructor = ArrayBuffer;
  const Uint8ArrayConstructor = Uint8Array;
  const typedArrayProto = Object.getPrototypeOf(Uint8Array.prototype);
  const typedArrayLength = ownDescriptor(typedArrayProto, 'length').get;
  const typedArraySubarray = typedArrayProto.subarray;
  const domExceptionMessage =
    typeof DOMException === 'function' ? (ownDescriptor(DOMException.prototype, 'message') || {}).get : undefined;
  const logError = console.error.bind(console);

  const TOKEN_JSON = stringifyJson('__PELMORA_TOKEN__');
  const EVENTS_TEXT = '{"token":' + TOKEN_JSON + ',"cmd":"__pelmora_events"}';
  const SYSTEM_LANGUAGES = freeze(__PELMORA_LANGUAGES__);

  // Handlers by callback id; without a prototype, so a lookup finds only them.
  const callbacks = { __proto__: null };
  let nextCallbackId = 1;
  let pumping = false;

  const hasOwn = (value, key) => apply(hasOwnProperty, value, [key]);
  const fixed = (value) => ({ __proto__: null, value });

  function toBase64(bytes) {
    const length = apply(typedArrayLength, bytes, []);
    let binary = '';
    const step = 0x8000;
    for (let offset = 0; offset < length; offset += step) {
      binary += apply(fromCharCode, null, apply(typedArraySubarray, bytes, [offset, offset + step]));
    }
    return toBase64Text(binary);
  }

  // The text of a rejection: a string as it is; else the message that the
  // engine gave the error, read with the getter taken above or as the
  // error's own data property, never through the page's prototypes.
  function errorText(error) {
    if (typeof error === 'string') return error;
    if (domExceptionMessage) {
      try {
        return apply(domExceptionMessage, error, []);
      } catch {
        // not a DOMException
      }
    }
    if (error !== null && typeof error === 'object' && hasOwn(error, 'message')) {
      const message = ownDescriptor(error, 'message');
      if (hasOwn(message, 'value') && typeof message.value === 'string') return message.value;
    }
    return 'IPC call failed';
  }

  // One JSON text for a call, written from JSON texts: the token is joined in
  // as text and never sits in an object that page code could reach.
  function messageText(name, args, options) {
    let text = '{"token":' + TOKEN_JSON + ',"cmd":' + stringifyJson(name);
    if (args instanceof ArrayBufferConstructor) args = new Uint8ArrayConstructor(args);
    if (args instanceof Uint8ArrayConstructor) {
      const headers = stringifyJson((options && options.headers) || {});
      text += ',"bytes":' + stringifyJson(toText(toBase64(args)));
      text += ',"headers":' + (typeof headers === 'string' ? headers : '{}');
    } else if (args !== undefined) {
      const argsText = stringifyJson(args);
      if (typeof argsText === 'string') text += ',"args":' + argsText;
    }
    return text + '}';
  }

  // The app answers every call with a rejection whose text is an envelope
  // {ok, body}: body is the reply's JSON text when ok and the error text
  // otherwise. Any other rejection, or a plain reply, is WebKit's own.
  function envelopeOf(text) {
    try {
      const envelope = parseJson(text);
      if (envelope === null || typeof envelope !== 'object') return null;
      if (!hasOwn(envelope, 'ok') || !hasOwn(envelope, 'body')) return null;
      if (typeof envelope.ok !== 'boolean' || typeof envelope.body !== 'string') return null;
      return envelope;
    } catch {
      return null;
    }
  }

  // Posts one message and hands its decoded reply to `onReply` or its error
  // text to `onFailure`, each called at most once.
  function request(text, onReply, onFailure) {
    let pending;
    try {
      pending = post(text);
      // WebKit's promise is of the page's kind: an own `constructor` keeps
      // the original `then` from asking the page's prototype for one.
      defineProperty(pending, 'constructor', fixed(undefined));
    } catch (error) {
      onFailure(errorText(error));
      return;
    }
    const onRejected = (error) => {
      const text = errorText(error);
      const envelope = envelopeOf(text);
      if (!envelope) return onFailure(text);
      if (!envelope.ok) return onFailure(envelope.body);
      let reply;
      try {
        reply = parseJson(envelope.body);
      } catch (failure) {
        return onFailure(errorText(failure));
      }
      onReply(reply);
    };
    apply(promiseThen, pending, [() => onFailure('The app gave no answer'), onRejected]);
  }

  // A promise of the reply for the page. An object reply gets an own `then`
  // of undefined, so that resolving the promise with it never consults a
  // `then` the page may have put on the prototypes.
  function send(text) {
    return new PromiseConstructor((resolve, reject) => {
      request(
        text,
        (reply) => {
          if (reply !== null && typeof reply === 'object') defineProperty(reply, 'then', fixed(undefined));
          resolve(reply);
        },
        reject,
      );
    });
  }

  // Events come as replies to a standing request that is renewed after each
  // batch, so they reach the page as data and never as script.
  function pumpEvents() {
    if (pumping) return;
    pumping = true;
    const next = () => request(EVENTS_TEXT, deliver, () => {
      pumping = false;
    });
    const deliver = (deliveries) => {
      for (let index = 0; index < deliveries.length; index += 1) {
        const delivery = deliveries[index];
        const handler = callbacks[delivery.handler];
        if (typeof handler !== 'function') continue;
        try {
          handler({ event: delivery.event, id: delivery.id, payload: parseJson(delivery.payload) });
        } catch (error) {
          logError(error);
        }
      }
      next();
    };
    next();
  }

  function invoke(cmd, args, options) {
    let name;
    let text;
    try {
      name = toText(cmd);
      text = messageText(name, args, options);
    } catch (error) {
      const failure = errorText(error);
      return new PromiseConstructor((resolve, reject) => reject(failure));
    }
    if (name === 'plugin:event|listen') pumpEvents();
    return send(text);
  }

  function transformCallback(handler) {
    const id = nextCallbackId++;
    callbacks[id] = handler;
    return id;
  }

  function unregisterCallback(id) {
    delete callbacks[id];
  }

  Object.defineProperty(window, '__PELMORA_IPC__', {
    value: freeze({ invoke, transformCallback, unregisterCallback, systemLanguages: SYSTEM_LANGUAGES }),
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
    let text;
    try {
      text = messageText('plugin:opener|open_url', { url: toText(link.href) });
    } catch (error) {
      logError(errorText(error));
      return;
    }
    request(text, () => {}, logError);
  });
})();
