import { act, fireEvent, render, screen } from '@testing-library/react';
import i18next from 'i18next';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeIpc, fakeIdToken, installFakeIpc, type FakeHandler, type FakeIpc } from '../../bridge/fakeBridge';
import { AuthContext, AuthProvider, type AuthContextValue } from '../../stores/AuthContext';
import { useManuscriptStore } from '../../stores/manuscriptStore';
import { setCurrentAccessToken } from '../../stores/sessionVault';
import { SettingsPage } from './SettingsPage';

let ipc: FakeIpc;

const ada = { sub: 'u-ada', name: 'Ada Lovelace', email: 'ada@example.com' };
const session = (overrides: Partial<AuthContextValue> = {}): AuthContextValue => ({
  user: ada,
  accessToken: 'token-ada',
  isLoading: false,
  authErrorCount: 0,
  lastAuthError: null,
  signIn: async () => '',
  signOut: async () => {},
  ...overrides,
});

// Lets the bridge's promises and any timers due settle, inside React's act.
const settle = (ms = 0) => act(() => vi.advanceTimersByTimeAsync(ms));

async function open(handlers: Record<string, FakeHandler> = {}, value: AuthContextValue = session()): Promise<() => void> {
  ipc.setHandler('get_credit_balance', () => 4);
  for (const [cmd, handler] of Object.entries(handlers)) ipc.setHandler(cmd, handler);
  const view = render(<AuthContext.Provider value={value}>{<SettingsPage />}</AuthContext.Provider>);
  await settle();
  return view.unmount;
}

const button = (label: string) => screen.getByRole('button', { name: label }) as HTMLButtonElement;
const savedNote = () => document.querySelector('.settings-saved-note')?.textContent ?? null;
const storedPrefs = () => JSON.parse(window.localStorage.getItem('pelmora_prefs') ?? 'null');
const balanceShown = () => document.querySelector('.settings-balance-value')!.textContent;
const checkoutError = () => document.querySelector('.settings-error-text')?.textContent ?? null;
const feedbackField = () => screen.getByPlaceholderText('Your thoughts…') as HTMLTextAreaElement;
const feedbackStatus = () => document.querySelector('.settings-feedback-status')!;
const balanceCalls = () => ipc.callsOf('get_credit_balance').length;

beforeEach(() => {
  vi.useFakeTimers();
  ipc = installFakeIpc(createFakeIpc());
  useManuscriptStore.getState().reset();
  setCurrentAccessToken('token-ada');
});

afterEach(async () => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  setCurrentAccessToken(null);
  await i18next.changeLanguage('en');
});

describe('preferences', () => {
  it('a first visit marks System and shows the current language', async () => {
    await open();
    expect(document.querySelector('.settings-theme-option.selected')!.textContent).toBe('System');
    expect((screen.getByRole('combobox') as HTMLSelectElement).value).toBe('en');
    expect([...screen.getByRole('combobox').querySelectorAll('option')].map((option) => option.textContent)).toStrictEqual([
      'English',
      'Español',
      'Français',
      'Deutsch',
      'Italiano',
      '日本語',
      '한국어',
      'Português',
      'Русский',
      '中文',
    ]);
  });

  it('picking Dark applies the theme before the note, stores it, and the note goes after 1,800 ms', async () => {
    await open();
    const seenWhenSaved: (string | null)[] = [];
    const observer = new MutationObserver(() => {
      if (savedNote()) seenWhenSaved.push(document.documentElement.getAttribute('data-theme'));
    });
    observer.observe(document.body, { childList: true, subtree: true });
    fireEvent.click(button('Dark'));
    await settle();
    observer.disconnect();
    expect(seenWhenSaved[0]).toBe('dark');
    expect(storedPrefs()).toStrictEqual({ theme: 'dark' });
    expect(document.querySelector('.settings-theme-option.selected')!.textContent).toBe('Dark');
    await settle(1_799);
    expect(savedNote()).toBe('Saved');
    await settle(1);
    expect(savedNote()).toBeNull();
  });

  it('each save has its own timer: after two quick saves the note goes 1,800 ms after the first', async () => {
    await open();
    fireEvent.click(button('Light'));
    await settle(1_000);
    fireEvent.click(button('Dark'));
    await settle(799);
    expect(savedNote()).toBe('Saved');
    await settle(1);
    expect(savedNote()).toBeNull();
    expect(storedPrefs()).toStrictEqual({ theme: 'dark' });
  });

  it('changing the language switches the texts at once and keeps every other stored field', async () => {
    window.localStorage.setItem('pelmora_prefs', JSON.stringify({ theme: 'dark', sidebar: 'narrow' }));
    await open();
    expect(document.querySelector('.settings-theme-option.selected')!.textContent).toBe('Dark');
    fireEvent.change(screen.getByRole('combobox'), { target: { value: 'fr' } });
    await settle();
    expect(i18next.language).toBe('fr');
    expect(storedPrefs()).toStrictEqual({ theme: 'dark', sidebar: 'narrow', uiLanguage: 'fr' });
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe(i18next.t('settings.title', { lng: 'fr' }));
    expect(document.querySelector('.section-heading')!.textContent).toBe(i18next.t('settings.section_preferences', { lng: 'fr' }));
    expect(savedNote()).toBe(i18next.t('settings.saved', { lng: 'fr' }));
  });

  it('a write the storage refuses still applies the theme but shows no note', async () => {
    await open();
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('quota', 'QuotaExceededError');
    });
    fireEvent.click(button('Dark'));
    await settle();
    expect(document.documentElement.getAttribute('data-theme')).toBe('dark');
    expect(savedNote()).toBeNull();
  });
});

describe('account and balance', () => {
  it('shows the claims and asks for the balance with the session token and e-mail on opening', async () => {
    await open();
    expect(document.querySelector('.settings-account-who')!.textContent).toBe('Signed in asAda Lovelaceada@example.com');
    expect(ipc.callsOf('get_credit_balance').map((call) => call.args)).toStrictEqual([
      { accessToken: 'token-ada', email: 'ada@example.com' },
    ]);
    expect(balanceShown()).toBe('4');
  });

  it('an unknown balance shows "—", and a failed request keeps it so', async () => {
    await open({
      get_credit_balance: () => {
        throw 'backend unreachable: connection refused';
      },
    });
    expect(balanceShown()).toBe('—');
  });

  it('Sign out calls the session without asking', async () => {
    const signOut = vi.fn(async () => {});
    await open({}, session({ signOut }));
    fireEvent.click(button('Sign out'));
    expect(signOut).toHaveBeenCalledTimes(1);
  });
});

describe('checkout', () => {
  it('asks for the preselected pack with the session token and opens the page it returns', async () => {
    await open({
      create_checkout_session: () => 'https://pay.example.com/checkout/42',
      'plugin:opener|open_url': () => null,
    });
    expect(document.querySelector('.settings-pack.selected .settings-pack-name')!.textContent).toBe('Small pack');
    fireEvent.click(button('Checkout with PayPal'));
    await settle();
    expect(ipc.callsOf('create_checkout_session')[0].args).toStrictEqual({ accessToken: 'token-ada', packageId: 'pack_3' });
    expect(ipc.callsOf('plugin:opener|open_url')[0].args).toStrictEqual({ url: 'https://pay.example.com/checkout/42' });
    expect(checkoutError()).toBeNull();
  });

  it('sends the pack chosen, and keeps the button disabled while the service answers', async () => {
    let answer: (url: string) => void = () => {};
    await open({
      create_checkout_session: () => new Promise((resolve) => (answer = resolve)),
      'plugin:opener|open_url': () => null,
    });
    fireEvent.click(screen.getByText('Best value').closest('button')!);
    fireEvent.click(button('Checkout with PayPal'));
    await settle();
    expect(ipc.callsOf('create_checkout_session')[0].args).toStrictEqual({ accessToken: 'token-ada', packageId: 'pack_5' });
    expect(button('Checkout with PayPal').disabled).toBe(true);
    await act(async () => answer('https://pay.example.com/5'));
    expect(button('Checkout with PayPal').disabled).toBe(false);
  });

  const refusal = (text: string): FakeHandler => () => {
    throw text;
  };
  it.each([
    {
      name: 'an unreachable service',
      checkout: refusal('backend unreachable: error sending request'),
      shown: 'Could not reach the server. Check your connection and try again.',
    },
    { name: 'status 401', checkout: refusal('backend error 401: unauthorized'), shown: 'Your session has expired. Please sign out and sign back in.' },
    { name: 'status 403', checkout: refusal('backend error 403: forbidden'), shown: 'Your session has expired. Please sign out and sign back in.' },
    { name: 'status 500', checkout: refusal('backend error 500: oops'), shown: 'Checkout failed. Please try again or contact support.' },
    {
      name: 'a reply without a page address',
      checkout: refusal('missing approval_url in response'),
      shown: 'Checkout failed. Please try again or contact support.',
    },
    {
      name: 'a browser that cannot be opened',
      checkout: () => 'https://pay.example.com/1',
      opener: refusal('Failed to run xdg-open'),
      shown: 'Checkout failed. Please try again or contact support.',
    },
  ])('$name', async ({ checkout, opener, shown }) => {
    await open({ create_checkout_session: checkout, 'plugin:opener|open_url': opener ?? (() => null) });
    fireEvent.click(button('Checkout with PayPal'));
    await settle();
    expect(checkoutError()).toBe(shown);
    expect(button('Checkout with PayPal').disabled).toBe(false);
  });

  it('the message is made once: it survives a change of pack and of language, until the next try', async () => {
    let fails = true;
    await open({
      create_checkout_session: () => {
        if (fails) throw 'backend error 403: forbidden';
        return new Promise(() => {});
      },
    });
    fireEvent.click(button('Checkout with PayPal'));
    await settle();
    fireEvent.click(screen.getByText('Single').closest('button')!);
    fireEvent.change(screen.getByRole('combobox'), { target: { value: 'de' } });
    await settle();
    expect(checkoutError()).toBe('Your session has expired. Please sign out and sign back in.');
    fails = false;
    fireEvent.click(screen.getByText(i18next.t('settings.credits_checkout')));
    await settle();
    expect(checkoutError()).toBeNull();
  });
});

describe('feedback', () => {
  const typeFeedback = (text: string) => fireEvent.change(feedbackField(), { target: { value: text } });
  const send = async () => {
    fireEvent.click(button('Send'));
    await settle();
  };

  it.each([
    { name: '2,000 letters', text: 'a'.repeat(2_000) },
    { name: '1,000 emoji, 2,000 code units', text: '😀'.repeat(1_000) },
    { name: 'text with spaces around it, sent as typed', text: '  More dark mode, please.  ' },
  ])('$name are sent', async ({ text }) => {
    await open({ submit_feedback: () => null });
    typeFeedback(text);
    await send();
    expect(ipc.callsOf('submit_feedback').map((call) => call.args)).toStrictEqual([{ body: text, accessToken: 'token-ada' }]);
    expect(feedbackStatus().textContent).toBe('Thank you — we read every message.');
    expect(feedbackField().value).toBe('');
    expect(feedbackField().disabled).toBe(true);
    expect(button('Send').disabled).toBe(true);
  });

  it.each([
    { name: 'spaces only', text: '   \n ', shown: 'Please write something before sending.' },
    { name: 'nothing', text: '', shown: 'Please write something before sending.' },
    { name: '2,001 code units', text: 'a'.repeat(2_000) + '😀'.slice(0, 1), shown: 'Please keep your message under 2,000 characters.' },
  ])('$name is refused on the screen, without a command', async ({ text, shown }) => {
    await open({ submit_feedback: () => null });
    typeFeedback(text);
    await send();
    expect(feedbackStatus().textContent).toBe(shown);
    expect(ipc.callsOf('submit_feedback')).toHaveLength(0);
  });

  it.each([
    { name: 'exactly "rate_limited"', failure: 'rate_limited', shown: "You've sent 3 messages in the last 24 hours. Please wait before sending more." },
    { name: 'a text that only begins with it', failure: 'rate_limited: later', shown: 'Could not reach the server. Please try again later.' },
    { name: 'an unreachable service', failure: 'backend unreachable: timeout', shown: 'Could not reach the server. Please try again later.' },
  ])('a failure of $name', async ({ failure, shown }) => {
    await open({
      submit_feedback: () => {
        throw failure;
      },
    });
    typeFeedback('Hello');
    await send();
    expect(feedbackStatus().textContent).toBe(shown);
    expect(feedbackField().value).toBe('Hello');
    // Typing again brings the counter back.
    typeFeedback('Hello!');
    expect(feedbackStatus().textContent).toBe('6/2000');
  });

  it('shows "Sending…" with a spinner and locks the field while the service answers', async () => {
    await open({ submit_feedback: () => new Promise(() => {}) });
    typeFeedback('Hello');
    await send();
    const busy = document.querySelector<HTMLButtonElement>('.settings-feedback-footer button')!;
    expect([busy.textContent, busy.disabled, !!busy.querySelector('.spinner')]).toStrictEqual([' Sending…', true, true]);
    expect(feedbackField().disabled).toBe(true);
    expect(feedbackStatus().textContent).toBe('');
  });

  // Never faded: the counter reads at full strength, in the text colour once near the limit.
  it.each([
    { length: 0, className: 'settings-feedback-count' },
    { length: 1_800, className: 'settings-feedback-count' },
    { length: 1_801, className: 'settings-feedback-count near-limit' },
  ])('the counter at $length code units is $className', async ({ length, className }) => {
    await open();
    if (length > 0) typeFeedback('x'.repeat(length));
    const counter = feedbackStatus().firstElementChild as HTMLElement;
    expect([counter.textContent, counter.className, counter.style.opacity]).toStrictEqual([`${length}/2000`, className, '']);
  });

  it('the field accepts at most 2,000 code units', async () => {
    await open();
    expect(feedbackField().maxLength).toBe(2_000);
  });
});

describe('payment events', () => {
  const listening = () => [ipc.listenerCount('payment-success'), ipc.listenerCount('payment-cancel')];
  const emit = (event: string) => act(() => ipc.emit(event, null));
  const bannerText = () => document.querySelector('.settings-payment-banner span')?.textContent ?? null;

  it('are heard while the screen is shown, and not after', async () => {
    const close = await open();
    expect(listening()).toStrictEqual([1, 1]);
    close();
    await settle();
    expect(listening()).toStrictEqual([0, 0]);
  });

  it('cancel and success replace each other; ✕ closes the note', async () => {
    await open();
    await emit('payment-cancel');
    expect(bannerText()).toBe('Payment cancelled.');
    await emit('payment-success');
    expect(bannerText()).toBe('Payment received — your balance has been updated.');
    fireEvent.click(button('✕'));
    expect(bannerText()).toBeNull();
  });

  it('a cancel asks for nothing', async () => {
    await open();
    await emit('payment-cancel');
    await settle(2_000 * 20);
    expect(balanceCalls()).toBe(1);
  });

  it('success starts a repetition that goes on after the screen closes, until the balance rises', async () => {
    const balances = [4, 4, 4, 7];
    const close = await open({ get_credit_balance: () => balances.shift() ?? 99 });
    expect(balanceShown()).toBe('4');
    await emit('payment-success');
    close();
    await settle(2_000 * 20);
    expect(ipc.callsOf('get_credit_balance').map((call) => call.args)).toStrictEqual(
      Array(4).fill({ accessToken: 'token-ada', email: 'ada@example.com' }),
    );
    expect(useManuscriptStore.getState().creditBalance).toBe(7);
  });

  it('two successes run two repetitions', async () => {
    await open({ get_credit_balance: () => 0 });
    await emit('payment-success');
    await emit('payment-success');
    await settle(2_000);
    expect(balanceCalls()).toBe(1 + 2);
    await settle(2_000 * 20);
    expect(balanceCalls()).toBe(1 + 2 * 15);
  });
});

describe('signing out during a repetition', () => {
  it('ends it: the next account never receives the previous balance', async () => {
    ipc.setHandler('auth_try_refresh', () => ({
      access_token: 'token-ada',
      id_token: fakeIdToken({ ...ada, exp: Math.floor(Date.now() / 1000) + 3600 }),
    }));
    ipc.setHandler('auth_logout', () => null);
    ipc.setHandler('get_credit_balance', () => 4);
    const page: ReactElement = (
      <AuthProvider>
        <SettingsPage />
      </AuthProvider>
    );
    render(page);
    await settle();
    await act(() => ipc.emit('payment-success', null));
    await settle(2_000 * 3);
    const callsBefore = balanceCalls();
    fireEvent.click(button('Sign out'));
    await settle();
    expect(useManuscriptStore.getState().creditBalance).toBeNull();
    await settle(2_000 * 20);
    expect(balanceCalls()).toBe(callsBefore);
    expect(useManuscriptStore.getState().creditBalance).toBeNull();
  });
});
