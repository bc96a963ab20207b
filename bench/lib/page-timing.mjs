// How long the window takes from a click to the frame that shows its
// outcome, timed by the page's own clock: from the click event as the page
// received it to the end of the rendering update that first paints what
// `shownScript` (a function body returning true once the outcome is in the
// document) looks for.

/**
 * Clicks the element `selector` (the first one whose text includes `text`,
 * when given) through the driver, as the writer's pointer would, and
 * resolves with the milliseconds until the outcome was painted.
 */
export async function clickToPainted(session, { selector, text = null }, shownScript, timeoutMs = 30000) {
  // Waits for the target first: a screen may still be loading, or drawing
  // its list anew.
  await session.waitFor(
    `const [selector, text] = arguments;
     const target = [...document.querySelectorAll(selector)]
       .find((element) => text === null || element.textContent.includes(text));
     if (!target) return false;
     window.__benchClickAt = null;
     window.addEventListener('click', (event) => { window.__benchClickAt = event.timeStamp; },
       { capture: true, once: true });
     target.setAttribute('data-bench-target', '');
     return true;`,
    [selector, text],
    timeoutMs,
  );
  const element = await session.findElement('[data-bench-target]');
  await session.execute('document.querySelector("[data-bench-target]")?.removeAttribute("data-bench-target");');
  await session.click(element);
  const elapsed = await session.executeAsync(
    `const [shownSource, timeoutMs, done] = arguments;
     const shown = new Function(shownSource);
     const deadline = performance.now() + timeoutMs;
     // A task queued from an animation frame runs after that frame's rendering
     // update, so its time is when the frame's paint has been made.
     const afterPaint = (report) => {
       const channel = new MessageChannel();
       channel.port1.onmessage = () => report(performance.now());
       channel.port2.postMessage(null);
     };
     const check = () => {
       if (performance.now() > deadline) return done({ error: 'not shown in time' });
       if (window.__benchClickAt === null || !shown()) return requestAnimationFrame(check);
       afterPaint((paintedAt) => done({ ms: paintedAt - window.__benchClickAt }));
     };
     requestAnimationFrame(check);`,
    [shownScript, timeoutMs],
  );
  if (elapsed.error) throw new Error(`${selector}: ${elapsed.error}`);
  return elapsed.ms;
}
