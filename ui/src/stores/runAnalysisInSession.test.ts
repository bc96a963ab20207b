import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createFakeIpc, installFakeIpc, type FakeIpc } from '../bridge/fakeBridge';
import { runAnalysisInSession } from './runAnalysisInSession';
import { setRefreshedSessionAdopter } from './sessionRefresh';
import { getAccessToken, setCurrentAccessToken } from './sessionVault';

const kExpired = 'analysis_kept:backend error 401: {"error":"token expired"}';
const kRecord = { id: 'a1' };

let ipc: FakeIpc;
let adopted: string[];

beforeEach(() => {
  adopted = [];
  setCurrentAccessToken('tok');
  setRefreshedSessionAdopter((accessToken) => {
    adopted.push(accessToken);
    setCurrentAccessToken(accessToken);
  });
});

afterEach(() => {
  setRefreshedSessionAdopter(null);
  setCurrentAccessToken(null);
});

// `runs`: what each run_analysis call answers in turn (a text rejects);
// `refresh`: what auth_try_refresh answers (a text rejects).
function installCore(runs: unknown[], refresh: unknown, onRefresh: () => void = () => {}) {
  const replies = [...runs];
  ipc = installFakeIpc(
    createFakeIpc({
      run_analysis: () => {
        const reply = replies.shift();
        if (typeof reply === 'string') throw reply;
        return reply;
      },
      auth_try_refresh: () => {
        onRefresh();
        if (typeof refresh === 'string') throw refresh;
        return refresh;
      },
    }),
  );
}

const tokensSent = () => ipc.callsOf('run_analysis').map((call) => (call.args as { accessToken: string | null }).accessToken);
const outcome = () =>
  runAnalysisInSession('m1', getAccessToken(), 'deep', true).then(
    (record) => ({ record }),
    (reason: unknown) => ({ failure: reason }),
  );

describe('a paid job refused for the session', () => {
  const fresh = { access_token: 'tok2', id_token: 'id2' };
  it.each([
    { name: 'a refreshed session fetches it', runs: [kExpired, kRecord], refresh: fresh, result: { record: kRecord }, tokens: ['tok', 'tok2'], refreshes: 1, adopted: ['tok2'] },
    { name: 'without a refresh the refusal stands', runs: [kExpired], refresh: 'No refresh token stored', result: { failure: kExpired }, tokens: ['tok'], refreshes: 1, adopted: [] },
    { name: 'a refresh reply without tokens is none', runs: [kExpired], refresh: { access_token: '', id_token: 'id2' }, result: { failure: kExpired }, tokens: ['tok'], refreshes: 1, adopted: [] },
    { name: 'it is asked for once more only', runs: [kExpired, `${kExpired} again`], refresh: fresh, result: { failure: `${kExpired} again` }, tokens: ['tok', 'tok2'], refreshes: 1, adopted: ['tok2'] },
    { name: 'a 401 of a run with no kept job is no reason', runs: ['backend error 401: expired'], refresh: fresh, result: { failure: 'backend error 401: expired' }, tokens: ['tok'], refreshes: 0, adopted: [] },
    { name: 'another refusal of a kept job is no reason', runs: ['analysis_kept:backend error 403: no'], refresh: fresh, result: { failure: 'analysis_kept:backend error 403: no' }, tokens: ['tok'], refreshes: 0, adopted: [] },
  ])('$name', async ({ runs, refresh, result, tokens, refreshes, adopted: adoptedTokens }) => {
    installCore(runs, refresh);
    expect(await outcome()).toStrictEqual(result);
    expect(tokensSent()).toStrictEqual(tokens);
    expect(ipc.callsOf('auth_try_refresh')).toHaveLength(refreshes);
    expect(adopted).toStrictEqual(adoptedTokens);
  });

  it('a sign-out while the refresh is on its way drops its tokens and asks for nothing more', async () => {
    installCore([kExpired], fresh, () => setCurrentAccessToken(null));
    expect(await outcome()).toStrictEqual({ failure: kExpired });
    expect({ tokens: tokensSent(), adopted, current: getAccessToken() }).toStrictEqual({ tokens: ['tok'], adopted: [], current: null });
  });
});
