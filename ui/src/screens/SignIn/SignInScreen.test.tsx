import { act, fireEvent, render, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AuthContext, type AuthContextValue } from '../../stores/AuthContext';
import { SignInScreen } from './SignInScreen';
import { kTaglineSampleMs, signInTaglines } from './signInTexts';

const session = (overrides: Partial<AuthContextValue> = {}): AuthContextValue => ({
  user: null,
  accessToken: null,
  isLoading: false,
  authErrorCount: 0,
  lastAuthError: null,
  signIn: async () => '',
  signOut: async () => {},
  ...overrides,
});

const kAddress = 'https://id.example.test/authorize?response_type=code&state=S';

const withSession = (value: AuthContextValue, element: ReactElement = <SignInScreen />) => (
  <AuthContext.Provider value={value}>{element}</AuthContext.Provider>
);

const tagline = () => document.querySelector('.signin-tagline')!;
const typedText = () => tagline().textContent!.replace(/\|$/, '');
const cursorShown = () => (document.querySelector('.signin-cursor') as HTMLElement).style.visibility === 'visible';
const advance = (ms: number) => act(() => vi.advanceTimersByTime(ms));
const length = (index: number) => Array.from(signInTaglines[index].text).length;
const fullCycleMs = (index: number) => length(index) * 38 + 3200 + 500;

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

// The screen shows what is due at each sample of its clock, three letters apart.
const kSample = kTaglineSampleMs;

describe('tagline animation', () => {
  it('eight taglines of 363 characters cycle in 43,394 ms', () => {
    expect(signInTaglines.map((_, index) => length(index)).reduce((sum, count) => sum + count)).toBe(363);
    expect(signInTaglines.map((_, index) => fullCycleMs(index)).reduce((sum, ms) => sum + ms)).toBe(43_394);
  });

  it('types English first, three letters a sample, then Spanish after the rest and a stepped fade', () => {
    render(withSession(session()));
    // An alpha in the tagline's colour; full when it has none.
    const opacity = () => {
      const alpha = /(\d+)%/.exec((tagline() as HTMLElement).style.color);
      return alpha ? Number(alpha[1]) / 100 : 1;
    };
    expect(typedText()).toBe('');
    advance(kSample - 1);
    expect(typedText()).toBe('');
    advance(1);
    expect(typedText()).toBe('Edi');
    advance(2 * kSample);
    expect(typedText()).toBe('Editorial');
    // The first sample after the last letter is due.
    const typedAt = Math.ceil((length(0) * 38) / kSample) * kSample;
    advance(typedAt - 3 * kSample);
    expect(typedText()).toBe(signInTaglines[0].text);
    expect(opacity()).toBe(1);
    const fadeAt = length(0) * 38 + 3200;
    const fadeSample = Math.ceil((fadeAt + 1) / kSample) * kSample;
    advance(fadeSample - typedAt);
    expect(opacity()).toBeGreaterThan(0);
    expect(opacity()).toBeLessThan(1);
    const nextSample = Math.ceil((fadeAt + 500) / kSample) * kSample;
    advance(nextSample - fadeSample);
    expect(opacity()).toBe(1);
    expect('Análisis'.startsWith(typedText())).toBe(true);
  });

  it('comes back to English after Portuguese', () => {
    render(withSession(session()));
    const cycleMs = signInTaglines.map((_, index) => fullCycleMs(index)).reduce((sum, ms) => sum + ms);
    advance(Math.ceil(cycleMs / kSample) * kSample);
    expect('Editorial'.startsWith(typedText())).toBe(true);
    expect(document.querySelector('.signin-tagline')!.getAttribute('lang')).toBe('en');
  });

  it('blinks the cursor about every 520 ms while typing and hides it while resting', () => {
    render(withSession(session()));
    expect(cursorShown()).toBe(true);
    advance(Math.ceil(520 / kSample) * kSample);
    expect(cursorShown()).toBe(false);
    advance(Math.ceil(1040 / kSample) * kSample - Math.ceil(520 / kSample) * kSample);
    expect(cursorShown()).toBe(true);
    advance(length(0) * 38); // into the rest
    expect(cursorShown()).toBe(false);
    advance(1040);
    expect(cursorShown()).toBe(false);
  });

  it('runs on one timer, which stops when the screen goes away', () => {
    const view = render(withSession(session()));
    expect(vi.getTimerCount()).toBe(1);
    view.unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe('More info', () => {
  const showGerman = () => {
    let germanAt = 0;
    for (let index = 0; index < 3; index += 1) germanAt += fullCycleMs(index);
    advance(Math.ceil(germanAt / kTaglineSampleMs) * kTaglineSampleMs);
  };

  it('follows the tagline language and opens the panel in it', () => {
    render(withSession(session()));
    showGerman();
    fireEvent.click(screen.getByText('Mehr erfahren'));
    expect(screen.getByRole('dialog', { name: 'Pelmora' }).textContent).toContain('Was ist Pelmora?');
    expect(screen.getByRole('button', { name: 'Deutsch' }).getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(screen.getByRole('button', { name: 'English' }));
    expect(screen.getByText('What is Pelmora?')).toBeTruthy();
    expect(screen.getByText('How it works')).toBeTruthy();
    expect(screen.getByText('Privacy')).toBeTruthy();
  });

  it('each language has two, three and two paragraphs', () => {
    render(withSession(session()));
    fireEvent.click(screen.getByText('More info'));
    for (const { lang } of signInTaglines) {
      fireEvent.click(document.querySelector(`.info-pill:nth-child(${signInTaglines.findIndex((t) => t.lang === lang) + 1})`)!);
      const counts = [...document.querySelectorAll('.info-section')].map((section) => section.querySelectorAll('p').length);
      expect(counts, lang).toStrictEqual([2, 3, 2]);
      expect(document.querySelector('.info-panel')!.textContent, lang).toContain('Pelmora');
    }
  });

  it.each([
    { name: 'the backdrop closes', target: () => document.querySelector('.info-backdrop')!, open: false },
    { name: 'the centring layer closes', target: () => document.querySelector('.info-layer')!, open: false },
    { name: 'the close button closes', target: () => screen.getByRole('button', { name: 'Close' }), open: false },
    { name: 'a paragraph inside does not close', target: () => document.querySelector('.info-paragraph')!, open: true },
  ])('$name', ({ target, open }) => {
    render(withSession(session()));
    fireEvent.click(screen.getByText('More info'));
    fireEvent.click(target());
    expect(document.querySelector('.info-panel') !== null).toBe(open);
  });

  it('draws the mark twice with separate masks while the panel is open', () => {
    render(withSession(session()));
    fireEvent.click(screen.getByText('More info'));
    expect([...document.querySelectorAll('mask')].map((mask) => mask.id)).toStrictEqual(['slit-lg', 'slit-sm']);
  });
});

describe('Sign in', () => {
  const hint = 'Complete sign-in in your browser, then return here.';

  it('disables the button and shows the hint while the browser sign-in runs', async () => {
    const signIn = vi.fn(async () => kAddress);
    render(withSession(session({ signIn })));
    await act(async () => fireEvent.click(screen.getByText('Sign in')));
    expect(signIn).toHaveBeenCalledTimes(1);
    const button = screen.getByText('Opening browser…') as HTMLButtonElement;
    expect(button.disabled).toBe(true);
    expect(screen.getByText(hint)).toBeTruthy();
    expect(screen.queryByText('More info')).toBeNull();
  });

  const problem = () => screen.queryByRole('alert')?.textContent ?? null;
  const buttonIsBack = () => !(screen.getByText('Sign in') as HTMLButtonElement).disabled;
  const shownAddress = () => (screen.queryByLabelText('Sign-in address') as HTMLInputElement | null)?.value ?? null;
  const kBrowserFailed =
    'Your browser could not be opened. To sign in, copy this address and open it in your browser. Pelmora carries on here once you have signed in.';
  const kOpenerFailed = 'The browser could not be opened — xdg-open ended with status 4';

  it('a rejected signIn restores the button and the link, and shows why', async () => {
    const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
    render(withSession(session({ signIn: () => Promise.reject('poisoned lock: another task failed inside') })));
    await act(async () => fireEvent.click(screen.getByText('Sign in')));
    expect(consoleError).toHaveBeenCalledWith('Sign-in error:', 'poisoned lock: another task failed inside');
    expect(buttonIsBack()).toBe(true);
    expect(screen.getByText('More info')).toBeTruthy();
    expect(problem()).toBe('poisoned lock: another task failed inside');
    expect(shownAddress()).toBeNull();
  });

  // The core's word that the browser failed may come before the address or after it.
  it.each([
    { name: 'after the address', failureFirst: false },
    { name: 'before the address', failureFirst: true },
  ])('a browser that could not be opened, told $name, leaves the address to open by hand until the next press', async ({ failureFirst }) => {
    let answer = (_address: string) => {};
    const signIn = vi.fn(() => new Promise<string>((resolve) => (answer = resolve)));
    const view = render(withSession(session({ signIn })));
    await act(async () => fireEvent.click(screen.getByText('Sign in')));
    const tell = () => view.rerender(withSession(session({ signIn, authErrorCount: 1, lastAuthError: kOpenerFailed })));
    if (failureFirst) tell();
    await act(async () => answer(kAddress));
    if (!failureFirst) tell();
    expect(buttonIsBack()).toBe(true);
    expect(problem()).toBe(`${kBrowserFailed}Copy`);
    expect(shownAddress()).toBe(kAddress);

    await act(async () => fireEvent.click(screen.getByText('Sign in')));
    expect(signIn).toHaveBeenCalledTimes(2);
    expect(problem()).toBeNull();
  });

  it('any other failure ends the sign-in and takes its address away', async () => {
    const signIn = vi.fn(async () => kAddress);
    const view = render(withSession(session({ signIn })));
    await act(async () => fireEvent.click(screen.getByText('Sign in')));
    view.rerender(withSession(session({ signIn, authErrorCount: 1, lastAuthError: kOpenerFailed })));
    expect(shownAddress()).toBe(kAddress);
    view.rerender(withSession(session({ signIn, authErrorCount: 2, lastAuthError: 'Sign-in timed out — no answer from the browser within 5 minutes. Please try again.' })));
    expect(buttonIsBack()).toBe(true);
    expect(problem()).toBeNull();
  });

  it.each([
    { name: 'copies the address and says so', copies: true, shown: 'Copied' },
    { name: 'leaves the address selected, and says so, when the clipboard refuses', copies: false, shown: 'Copy' },
  ])('Copy $name', async ({ copies, shown }) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const writeText = vi.fn(async () => {
      if (!copies) throw new DOMException('not allowed', 'NotAllowedError');
    });
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    const signIn = vi.fn(async () => kAddress);
    const view = render(withSession(session({ signIn })));
    await act(async () => fireEvent.click(screen.getByText('Sign in')));
    view.rerender(withSession(session({ signIn, authErrorCount: 1, lastAuthError: kOpenerFailed })));
    await act(async () => fireEvent.click(screen.getByText('Copy')));
    expect(writeText).toHaveBeenCalledWith(kAddress);
    expect(screen.getByRole('alert').querySelector('button')!.textContent).toBe(shown);
    expect(screen.queryByText('The address could not be copied. Select it and copy it yourself.') !== null).toBe(!copies);
    const field = screen.getByLabelText('Sign-in address') as HTMLInputElement;
    expect(document.activeElement === field && field.selectionEnd === kAddress.length).toBe(!copies);
    Reflect.deleteProperty(navigator, 'clipboard');
  });

  it.each([
    { name: 'the window got the focus back after losing it', events: ['blur', 'focus'], wait: 0, back: true },
    { name: 'a focus without having left', events: ['focus'], wait: 0, back: false },
    { name: '15 s passed without an answer', events: [], wait: 15_000, back: true },
    { name: 'less than 15 s passed', events: [], wait: 14_000, back: false },
  ])('the button comes back when $name: $back', async ({ events, wait, back }) => {
    const signIn = vi.fn(async () => kAddress);
    render(withSession(session({ signIn })));
    await act(async () => fireEvent.click(screen.getByText('Sign in')));
    for (const event of events) act(() => window.dispatchEvent(new Event(event)));
    advance(wait);
    expect(screen.queryByText(hint) === null).toBe(back);
    if (!back) return;
    await act(async () => fireEvent.click(screen.getByText('Sign in')));
    expect(signIn).toHaveBeenCalledTimes(2);
  });

  it('an auth-error after the browser opened returns the screen to idle', async () => {
    const view = render(withSession(session()));
    await act(async () => fireEvent.click(screen.getByText('Sign in')));
    expect(screen.getByText(hint)).toBeTruthy();
    view.rerender(withSession(session({ authErrorCount: 1 })));
    expect((screen.getByText('Sign in') as HTMLButtonElement).disabled).toBe(false);
    expect(screen.queryByText(hint)).toBeNull();
  });
});
