import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { heldReply } from '../../test/heldReply';
import { createFakeIpc, fakeIdToken, installFakeIpc, type FakeIpc } from '../bridge/fakeBridge';
import type { AnalysisJob } from '../bridge/types';
import { useManuscriptStore } from '../stores/manuscriptStore';
import { AppRoot } from './AppRoot';

let ipc: FakeIpc;
const idToken = () => fakeIdToken({ sub: 'u1', name: 'Ada Lovelace', exp: Math.floor(Date.now() / 1000) + 3600 });

const title = () => document.querySelector('.page-title')?.textContent;
const backButton = () => document.querySelector('.topbar-back');
const click = (element: Element) => act(() => fireEvent.click(element));

beforeEach(() => {
  useManuscriptStore.getState().reset();
  ipc = installFakeIpc(
    createFakeIpc({
      auth_try_refresh: () => {
        throw 'No refresh token stored';
      },
      auth_restore_session: () => null,
      auth_logout: () => null,
      auth_login: () => null,
      get_credit_balance: () => 2,
    }),
  );
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe('while the session loads', () => {
  it('shows the background only', async () => {
    ipc.setHandler('auth_try_refresh', () => new Promise(() => {}));
    render(<AppRoot />);
    expect(screen.getByTestId('animated-background')).toBeTruthy();
    expect(document.querySelector('.signin-screen, .topbar')).toBeNull();
  });
});

describe('signed out', () => {
  it('shows the sign-in screen, and the library once auth-complete arrives', async () => {
    render(<AppRoot />);
    await screen.findByText('Sign in');
    await waitFor(() => expect(ipc.listenerCount('auth-complete')).toBe(1));
    act(() => ipc.emit('auth-complete', { access_token: 'a1', id_token: idToken() }));
    expect(document.querySelector('.topbar')).toBeTruthy();
    expect(title()).toMatch(/Ada/);
  });
});

describe('a browser sign-in that ends without a user', () => {
  it.each([
    { name: 'auth-error', event: 'auth-error', payload: () => 'CSRF state mismatch — possible CSRF attack' },
    { name: 'tokens whose ID token does not decode', event: 'auth-complete', payload: () => ({ access_token: 'a3', id_token: 'x.y' }) },
  ])('$name returns the sign-in screen to idle', async ({ event, payload }) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    render(<AppRoot />);
    const button = await screen.findByText('Sign in');
    await act(async () => fireEvent.click(button));
    expect(screen.getByText('Opening browser…')).toBeTruthy();
    await waitFor(() => expect(ipc.listenerCount(event)).toBe(1));
    act(() => ipc.emit(event, payload()));
    expect((screen.getByText('Sign in') as HTMLButtonElement).disabled).toBe(false);
    expect(document.querySelector('.topbar')).toBeNull();
  });
});

describe('signed in', () => {
  beforeEach(() => {
    ipc.setHandler('auth_read_stored_session', () => ({ access_token: 'a0', id_token: idToken() }));
  });

  it('starts at the library without a back button; the logo adds an entry there', async () => {
    render(<AppRoot />);
    await waitFor(() => expect(document.querySelector('.topbar')).toBeTruthy());
    expect(backButton()).toBeNull();
    click(screen.getByText('Pelmora'));
    expect(backButton()).toBeNull();
  });

  it('marks Settings active, shows back, and walks the history back', async () => {
    render(<AppRoot />);
    await waitFor(() => expect(document.querySelector('.topbar')).toBeTruthy());
    click(screen.getByText('Settings'));
    expect(screen.getByText('Settings', { selector: '.topbar-link' }).classList.contains('active')).toBe(true);
    expect(backButton()?.getAttribute('title')).toBe('Go back');
    expect(screen.getByRole('button', { name: 'Go back' })).toBe(backButton());
    click(screen.getByText('Settings', { selector: '.topbar-link' }));
    click(backButton()!);
    expect(backButton()).toBeTruthy(); // still on the first /settings entry
    click(backButton()!);
    expect(backButton()).toBeNull();
    expect(screen.getByText('Settings', { selector: '.topbar-link' }).classList.contains('active')).toBe(false);
  });

  it('signing out shows the sign-in screen, and signing in again starts a fresh history', async () => {
    render(<AppRoot />);
    await waitFor(() => expect(document.querySelector('.topbar')).toBeTruthy());
    click(screen.getByText('Settings'));
    await act(async () => fireEvent.click(screen.getByText('Sign out', { selector: '.topbar-link' })));
    expect(ipc.callsOf('auth_logout')).toHaveLength(1);
    expect(screen.getByText('Sign in')).toBeTruthy();
    act(() => ipc.emit('auth-complete', { access_token: 'a2', id_token: idToken() }));
    expect(backButton()).toBeNull();
    expect(screen.getByText('Settings', { selector: '.topbar-link' }).classList.contains('active')).toBe(false);
  });

  it('a sign-out whose kept tokens stay on disk still signs out, and says so until dismissed', async () => {
    ipc.setHandler('auth_logout', () => {
      throw "Signed out, but the saved sign-in could not be removed from the system keyring: Couldn't access platform secure storage: no bus";
    });
    vi.spyOn(console, 'error').mockImplementation(() => {});
    render(<AppRoot />);
    await waitFor(() => expect(document.querySelector('.topbar')).toBeTruthy());
    await act(async () => fireEvent.click(screen.getByText('Sign out', { selector: '.topbar-link' })));
    expect(screen.getByText('Sign in')).toBeTruthy();
    expect(screen.getByRole('alert').textContent).toBe(
      'You are signed out, but your saved sign-in could not be removed from the system keyring yet. Pelmora will not use it again, and removes it the next time it starts.Dismiss',
    );
    click(screen.getByRole('button', { name: 'Dismiss' }));
    expect(screen.queryByRole('alert')).toBeNull();
  });

  describe('the analysis jobs the core kept (paid for, results not stored)', () => {
    const keptJob = (manuscriptId: string): AnalysisJob => ({
      manuscript_id: manuscriptId,
      version_hash: `hash-${manuscriptId}`,
      analysis_type: 'deep',
      job_id: `job-${manuscriptId}`,
      replaces: false,
      submitted_at: '2025-03-14T10:30:00+00:00',
    });
    const resumed = () => ipc.callsOf('run_analysis').map((call) => (call.args as { manuscriptId: string }).manuscriptId);

    beforeEach(() => {
      ipc.setHandler('get_manuscripts', () => []);
      ipc.setHandler('run_analysis', () => new Promise(() => {}));
    });

    it('are resumed at start, while the library shows', async () => {
      ipc.setHandler('get_analysis_jobs', () => [keptJob('m1')]);
      render(<AppRoot />);
      await waitFor(() => expect(resumed()).toStrictEqual(['m1']));
      expect(document.querySelector('.topbar')).toBeTruthy();
      expect(useManuscriptStore.getState().runningAnalyses.m1).toMatchObject({ type: 'deep', fromKeptJob: true });
    });

    it('a listing on its way when the writer signs out resumes none of its jobs, also once another writer signed in', async () => {
      const firstListing = heldReply<AnalysisJob[]>();
      ipc.setHandler('get_analysis_jobs', () => firstListing.promise);
      render(<AppRoot />);
      await waitFor(() => expect(ipc.callsOf('get_analysis_jobs')).toHaveLength(1));
      await act(async () => fireEvent.click(screen.getByText('Sign out', { selector: '.topbar-link' })));
      ipc.setHandler('get_analysis_jobs', () => []);
      act(() => ipc.emit('auth-complete', { access_token: 'a2', id_token: idToken() }));
      await waitFor(() => expect(ipc.callsOf('get_analysis_jobs')).toHaveLength(2));
      await act(async () => firstListing.resolve([keptJob('m-of-the-first-writer')]));
      expect(resumed()).toStrictEqual([]);
      expect(useManuscriptStore.getState().runningAnalyses).toStrictEqual({});
    });
  });

  it('after a checkout page was opened, each return to the window reads the balance again', async () => {
    ipc.setHandler('auth_read_stored_session', () => ({ access_token: 'a0', id_token: fakeIdToken({ name: 'Ada', email: 'ada@example.com', exp: Math.floor(Date.now() / 1000) + 3600 }) }));
    ipc.setHandler('create_checkout_session', () => 'https://pay.example.com/checkout/42');
    ipc.setHandler('plugin:opener|open_url', () => null);
    render(<AppRoot />);
    await waitFor(() => expect(document.querySelector('.topbar')).toBeTruthy());
    click(screen.getByText('Settings'));
    const asks = () => ipc.callsOf('get_credit_balance').length;
    await waitFor(() => expect(asks()).toBe(1));
    act(() => window.dispatchEvent(new Event('focus')));
    expect(asks()).toBe(1);
    await act(async () => fireEvent.click(screen.getByText('Checkout with PayPal')));
    expect(ipc.callsOf('plugin:opener|open_url')).toHaveLength(1);
    // The writer leaves the settings for the library, pays in the browser and comes back.
    click(screen.getByText('Pelmora'));
    ipc.setHandler('get_credit_balance', () => 5);
    await act(async () => window.dispatchEvent(new Event('focus')));
    expect(ipc.callsOf('get_credit_balance').slice(1).map((call) => call.args)).toStrictEqual([{ accessToken: 'a0', email: 'ada@example.com' }]);
    await waitFor(() => expect(useManuscriptStore.getState().creditBalance).toBe(5));
  });
});
