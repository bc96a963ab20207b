// What the writer sees, found by its visible text, and acted on the way the
// writer acts: WebDriver clicks and keystrokes on the real elements. Every
// wait is for a condition in the page, bounded by WebDriverSession.waitFor.
//
//   await clickText(session, 'button', '✓ Approve', { inside: ['.cr-pending-card', 'Elsie'] });
//   await waitForText(session, '.page-title', 'Characters');

// The first element matching `selector` whose text (trimmed) is `text`, or
// holds it when `partial`; with `inside`, only within the first element
// matching inside[0] whose text holds inside[1]. Disabled buttons count as
// not there yet.
const kFind = `const [selector, text, partial, inside, enabledOnly] = arguments;
  let scope = document;
  if (inside) {
    scope = [...document.querySelectorAll(inside[0])].find((element) => element.textContent.includes(inside[1]));
    if (!scope) return null;
  }
  return [...scope.querySelectorAll(selector)].find((element) => {
    const shown = element.textContent.trim();
    if (partial ? !shown.includes(text) : shown !== text) return false;
    return !(enabledOnly && element.disabled);
  }) ?? null;`;

function waitForElement(session, selector, text, { partial = false, inside = null, enabledOnly = false, timeoutMs } = {}) {
  return session.waitForElement(kFind, [selector, text, partial, inside, enabledOnly], timeoutMs);
}

// Waits until the element is there (and enabled), then clicks it. A screen
// that renders again between the two replaces the element: it is found anew.
export async function clickText(session, selector, text, options = {}) {
  for (let attempt = 1; ; ++attempt) {
    const element = await waitForElement(session, selector, text, { ...options, enabledOnly: true });
    try {
      return await session.click(element);
    } catch (error) {
      if (error.code !== 'stale element reference' || attempt === 5) throw error;
    }
  }
}

// Waits until an element matching `selector` shows `text` (a part of its
// text); returns that element's whole text.
export function waitForText(session, selector, text, timeoutMs) {
  return session.waitFor(
    `const [selector, text] = arguments;
     const found = [...document.querySelectorAll(selector)].find((element) => element.textContent.includes(text));
     return found ? found.textContent : null;`,
    [selector, text],
    timeoutMs,
  );
}

// Waits until nothing matching `selector` shows `text` any more.
export function waitForNoText(session, selector, text, timeoutMs) {
  return session.waitFor(
    `const [selector, text] = arguments;
     return ![...document.querySelectorAll(selector)].some((element) => element.textContent.includes(text));`,
    [selector, text],
    timeoutMs,
  );
}

// The texts of all elements matching `selector`, trimmed, in document order.
export function textsOf(session, selector) {
  return session.execute(
    'return [...document.querySelectorAll(arguments[0])].map((element) => element.textContent.trim());',
    [selector],
  );
}

// Brings each not-yet-drawn block of the screen's long lists into view, as a
// writer reading to the end does, until every item of them is drawn.
export function drawWholeLists(session, timeoutMs) {
  return session.waitFor(
    `const next = document.querySelector('[data-block]');
     if (!next) return true;
     next.scrollIntoView();
     return null;`,
    [],
    timeoutMs,
  );
}

// Clicks the first element matching `selector`, once it is there.
export async function clickSelector(session, selector, timeoutMs) {
  await session.waitFor('return !!document.querySelector(arguments[0]);', [selector], timeoutMs);
  await session.click(await session.findElement(selector));
}

// Types into the first element matching `selector` (clicked first, as a
// writer clicks into a field).
export async function typeInto(session, selector, text) {
  await clickSelector(session, selector);
  await session.sendKeys(await session.findElement(selector), text);
}

// WebDriver's key codes for the keys the tests press.
export const kKeys = { enter: '\uE007', escape: '\uE00C', tab: '\uE004', shift: '\uE008', control: '\uE009' };
