import { act, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeIpc, fakeIdToken, installFakeIpc, type FakeIpc } from '../bridge/fakeBridge';
import { AuthProvider, useAuth, type AuthContextValue } from './AuthContext';
import { useManuscriptStore } from './manuscriptStore';
import { refreshSession } from './sessionRefresh';
import { getAccessToken, setCurrentAccessToken } from './sessionVault';

const inAnHour = () => Math.floor(Date.now() / 1000) + 3600;
const ada = () => fakeIdToken({ sub: 'u1', name: 'Ada Lovelace', email: 'ada@example.com', exp: inAnHour() });

let ipc: FakeIpc;
let latest: AuthContextValue;

function Probe() {
  latest = useAuth();
  return <div data-testid="state">{latest.isLoading ? 'loading' : (latest.user?.name as string) ?? 'signed-out'}</div>;
}

const mount = () =>
  render(
    <AuthProvider>
      <Probe />
    </AuthProvider>,
  );

// What the core's secret store hands back at start.
const keep = (accessToken: string | null, idToken: string | null) =>
  ipc.setHandler('auth_read_stored_session', () => ({ access_token: accessToken, id_token: idToken }));

const settled = () => waitFor(() => expect(screen.getByTestId('state').textContent).not.toBe('loading'));

beforeEach(() => {
  setCurrentAccessToken(null);
  useManuscriptStore.getState().reset();
  ipc = installFakeIpc(
    createFakeIpc({
      auth_restore_session: () => null,
      auth_logout: () => null,
      get_credit_balance: () => 7,
    }),
  );
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe('start sequence', () => {
  it('a kept session is restored without waiting and without a balance request', async () => {
    const idToken = ada();
    keep('access-1', idToken);
    ipc.setHandler('auth_restore_session', () => new Promise(() => {})); // never answers
    mount();
    await settled();
    expect(screen.getByTestId('state').textContent).toBe('Ada Lovelace');
    expect(ipc.callsOf('auth_restore_session')[0].args).toStrictEqual({ accessToken: 'access-1', idToken });
    expect(ipc.callsOf('auth_try_refresh')).toHaveLength(0);
    expect(ipc.callsOf('get_credit_balance')).toHaveLength(0);
    expect(latest.accessToken).toBe('access-1');
    expect(getAccessToken()).toBe('access-1');
  });

  const refusing = (reason: string) => () =>
    ipc.setHandler('auth_read_stored_session', () => {
      throw reason;
    });

  // A refresh reads the same secret store: where that store is out of reach
  // (a keyring the writer would not unlock), it is not asked again.
  it.each([
    {
      name: 'an expired kept ID token',
      kept: () => keep('access-old', fakeIdToken({ exp: Math.floor(Date.now() / 1000) + 20 })),
      refreshes: 1,
    },
    { name: 'a kept ID token that does not decode', kept: () => keep('access-old', 'not-a-token'), refreshes: 1 },
    { name: 'no kept pair', kept: () => keep(null, null), refreshes: 1 },
    { name: 'only the access token kept', kept: () => keep('access-old', null), refreshes: 1 },
    { name: 'a kept pair the store cannot hand back as text', kept: refusing('Password cannot be UTF-8 encoded'), refreshes: 1 },
    {
      name: 'a secret store out of reach',
      kept: refusing("Couldn't access platform secure storage: Cannot get secret of a locked object"),
      refreshes: 0,
    },
  ])('$name: the sign-in screen, after $refreshes refresh', async ({ kept, refreshes }) => {
    kept();
    ipc.setHandler('auth_try_refresh', () => {
      throw 'No refresh token stored';
    });
    mount();
    await settled();
    expect(screen.getByTestId('state').textContent).toBe('signed-out');
    expect(ipc.callsOf('auth_try_refresh')).toHaveLength(refreshes);
    expect(ipc.callsOf('auth_restore_session')).toHaveLength(0);
    expect(getAccessToken()).toBeNull();
  });

  it.each([
    {
      name: 'refresh success adopts the pair and fetches the balance',
      reply: () => ({ access_token: 'access-2', id_token: ada() }),
      shown: 'Ada Lovelace',
      balanceArgs: [{ accessToken: 'access-2', email: 'ada@example.com' }],
    },
    {
      name: 'refresh without an email claim fetches the balance with a null email',
      reply: () => ({ access_token: 'access-3', id_token: fakeIdToken({ name: 'Bo', exp: inAnHour() }) }),
      shown: 'Bo',
      balanceArgs: [{ accessToken: 'access-3', email: null }],
    },
    {
      name: 'a reply with an empty id_token changes nothing',
      reply: () => ({ access_token: 'access-4', id_token: '' }),
      shown: 'signed-out',
      balanceArgs: [],
    },
    {
      name: 'refresh failure shows the sign-in state silently',
      reply: () => {
        throw 'No refresh token stored';
      },
      shown: 'signed-out',
      balanceArgs: [],
    },
  ])('$name', async ({ reply, shown, balanceArgs }) => {
    ipc.setHandler('auth_try_refresh', reply);
    mount();
    await settled();
    expect(screen.getByTestId('state').textContent).toBe(shown);
    await waitFor(() => expect(ipc.callsOf('get_credit_balance').map((call) => call.args)).toStrictEqual(balanceArgs));
    await waitFor(() => expect(useManuscriptStore.getState().creditBalance).toBe(balanceArgs.length ? 7 : null));
  });

  it('a refresh that answers after the provider is gone leaves no session and asks for no balance', async () => {
    let answer: (reply: unknown) => void = () => {};
    ipc.setHandler('auth_try_refresh', () => new Promise((resolve) => (answer = resolve)));
    const view = mount();
    await waitFor(() => expect(ipc.callsOf('auth_try_refresh')).toHaveLength(1));
    view.unmount();
    await act(async () => answer({ access_token: 'access-late', id_token: ada() }));
    expect(getAccessToken()).toBeNull();
    expect(ipc.callsOf('get_credit_balance')).toHaveLength(0);
  });

  it('keeps nothing in local storage', async () => {
    ipc.setHandler('auth_try_refresh', () => ({ access_token: 'access-5', id_token: ada() }));
    mount();
    await settled();
    expect(window.localStorage.length).toBe(0);
  });
});

describe('a refresh asked for by a command', () => {
  it('makes the new pair the session’s while the provider is mounted, and none after', async () => {
    keep('access-1', ada());
    ipc.setHandler('auth_try_refresh', () => ({ access_token: 'access-2', id_token: ada() }));
    const view = mount();
    await settled();
    let refreshed: string | null = null;
    await act(async () => {
      refreshed = await refreshSession();
    });
    expect({ refreshed, session: latest.accessToken, current: getAccessToken() }).toStrictEqual({
      refreshed: 'access-2',
      session: 'access-2',
      current: 'access-2',
    });
    view.unmount();
    expect(await refreshSession()).toBeNull();
    expect(getAccessToken()).toBe('access-2');
  });
});

describe('sign-in events', () => {
  it('auth-complete adopts the session and fetches the balance', async () => {
    ipc.setHandler('auth_try_refresh', () => {
      throw 'No refresh token stored';
    });
    mount();
    await settled();
    await waitFor(() => expect(ipc.listenerCount('auth-complete')).toBe(1));
    act(() => ipc.emit('auth-complete', { access_token: 'access-6', id_token: ada() }));
    expect(screen.getByTestId('state').textContent).toBe('Ada Lovelace');
    expect(getAccessToken()).toBe('access-6');
    await waitFor(() => expect(useManuscriptStore.getState().creditBalance).toBe(7));
  });

  it('auth-error goes to the console, counts, and leaves the session alone', async () => {
    const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
    ipc.setHandler('auth_try_refresh', () => {
      throw 'No refresh token stored';
    });
    mount();
    await settled();
    await waitFor(() => expect(ipc.listenerCount('auth-error')).toBe(1));
    act(() => ipc.emit('auth-error', 'Missing code or state in callback URL'));
    expect(consoleError).toHaveBeenCalledWith('[auth-error]', 'Missing code or state in callback URL');
    expect(latest.authErrorCount).toBe(1);
    expect(latest.lastAuthError).toBe('Missing code or state in callback URL');
    expect(latest.user).toBeNull();
  });

  it('auth-complete whose ID token does not decode gives no user and counts as a failed sign-in', async () => {
    const consoleError = vi.spyOn(console, 'error').mockImplementation(() => {});
    ipc.setHandler('auth_try_refresh', () => {
      throw 'No refresh token stored';
    });
    mount();
    await settled();
    await waitFor(() => expect(ipc.listenerCount('auth-complete')).toBe(1));
    act(() => ipc.emit('auth-complete', { access_token: 'access-9', id_token: 'not-a-token' }));
    expect(latest.user).toBeNull();
    expect(latest.authErrorCount).toBe(1);
    expect(getAccessToken()).toBe('access-9');
    expect(consoleError.mock.calls.flat().join(' ')).not.toContain('access-9');
  });

  it('unmounting ends both subscriptions', async () => {
    ipc.setHandler('auth_try_refresh', () => {
      throw 'No refresh token stored';
    });
    const view = mount();
    await settled();
    await waitFor(() => expect(ipc.listenerCount('auth-complete')).toBe(1));
    view.unmount();
    await waitFor(() => expect(ipc.callsOf('plugin:event|unlisten')).toHaveLength(2));
    expect(ipc.listenerCount('auth-complete') + ipc.listenerCount('auth-error')).toBe(0);
  });
});

describe('signOut', () => {
  beforeEach(() => {
    keep('access-7', ada());
  });

  it('clears the session, the list and the balance', async () => {
    mount();
    await settled();
    useManuscriptStore.setState({ manuscripts: [{ id: 'm1' } as never], creditBalance: 4 });
    await act(() => latest.signOut());
    expect(ipc.callsOf('auth_logout')).toHaveLength(1);
    expect(latest.user).toBeNull();
    expect(latest.accessToken).toBeNull();
    expect(getAccessToken()).toBeNull();
    expect(useManuscriptStore.getState().manuscripts).toEqual([]);
    expect(useManuscriptStore.getState().creditBalance).toBeNull();
  });

  it('a rejected auth_logout still ends the session; the failure stays until a new session', async () => {
    const stayed = 'Signed out, but the saved sign-in could not be removed from the system keyring: locked';
    ipc.setHandler('auth_logout', () => {
      throw stayed;
    });
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    mount();
    await settled();
    await act(() => latest.signOut());
    expect(latest.user).toBeNull();
    expect(getAccessToken()).toBeNull();
    expect(latest.signOutFailed).toBe(true);
    expect(logged).toHaveBeenCalledWith('[sign-out]', stayed);
    await waitFor(() => expect(ipc.listenerCount('auth-complete')).toBe(1));
    act(() => ipc.emit('auth-complete', { access_token: 'a9', id_token: ada() }));
    expect(latest.signOutFailed).toBe(false);
    expect(latest.user?.name).toBe('Ada Lovelace');
  });
});

describe('signIn', () => {
  it('calls auth_login, answers with its address and passes its rejection on', async () => {
    keep('access-8', ada());
    const address = 'https://id.example.test/authorize?state=s';
    ipc.setHandler('auth_login', () => address);
    mount();
    await settled();
    await expect(latest.signIn()).resolves.toBe(address);
    ipc.setHandler('auth_login', () => {
      throw 'poisoned lock: another task failed inside';
    });
    await expect(latest.signIn()).rejects.toBe('poisoned lock: another task failed inside');
    expect(ipc.callsOf('auth_login')).toHaveLength(2);
  });
});
