import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeIpc, installFakeIpc, type FakeIpc } from '../bridge/fakeBridge';
import { startBalanceRepetition } from './balanceRepetition';
import { useManuscriptStore } from './manuscriptStore';
import { setCurrentAccessToken } from './sessionVault';

let ipc: FakeIpc;
const balanceCalls = () => ipc.callsOf('get_credit_balance').length;
const balance = () => useManuscriptStore.getState().creditBalance;

// Replies the balances in turn, then repeats the last one.
function serveBalances(balances: (number | string)[]) {
  let index = 0;
  ipc.setHandler('get_credit_balance', () => {
    const next = balances[Math.min(index++, balances.length - 1)];
    if (typeof next === 'string') throw next;
    return next;
  });
}

beforeEach(() => {
  vi.useFakeTimers();
  ipc = installFakeIpc(createFakeIpc());
  useManuscriptStore.getState().reset();
  setCurrentAccessToken('token-ada');
});

afterEach(() => {
  vi.useRealTimers();
  setCurrentAccessToken(null);
});

describe('balance repetition', () => {
  it.each([
    { name: 'unknown base and zeros: 15 ticks, then no more', base: null, replies: [0], ticks: 15, final: 0 },
    { name: 'base 2, then 5: stops after that answer', base: 2, replies: [5], ticks: 1, final: 5 },
    { name: 'base 2, still 2 twice, then 3: stops after the third', base: 2, replies: [2, 2, 3], ticks: 3, final: 3 },
    { name: 'known base 0 and a purchase credited at once: stops at the first answer', base: 0, replies: [1], ticks: 1, final: 1 },
    {
      name: 'unknown base: the first answer is the base, not 0, so the old balance does not end the wait',
      base: null,
      replies: [2, 2, 5],
      ticks: 3,
      final: 5,
    },
    {
      name: 'failed requests keep the balance and count as ticks',
      base: 2,
      replies: ['backend unreachable: timeout'],
      ticks: 15,
      final: 2,
    },
  ])('$name', async ({ base, replies, ticks, final }) => {
    useManuscriptStore.setState({ creditBalance: base });
    serveBalances(replies);
    startBalanceRepetition('token-ada', 'ada@example.com');
    await vi.advanceTimersByTimeAsync(1_999);
    expect(balanceCalls()).toBe(0);
    await vi.advanceTimersByTimeAsync(2_000 * 20);
    expect(balanceCalls()).toBe(ticks);
    expect(balance()).toBe(final);
    expect(ipc.callsOf('get_credit_balance')[0].args).toStrictEqual({ accessToken: 'token-ada', email: 'ada@example.com' });
  });

  it('ticks do not wait for slow answers, and stop at 15 even while answers are outstanding', async () => {
    ipc.setHandler('get_credit_balance', () => new Promise(() => {}));
    startBalanceRepetition('token-ada', null);
    await vi.advanceTimersByTimeAsync(2_000 * 20);
    expect(balanceCalls()).toBe(15);
  });

  it('an answer overtaken by a newer one does not put the older balance back', async () => {
    const answers: ((value: number) => void)[] = [];
    ipc.setHandler('get_credit_balance', () => new Promise((resolve) => answers.push(resolve)));
    useManuscriptStore.setState({ creditBalance: 2 });
    startBalanceRepetition('token-ada', null);
    await vi.advanceTimersByTimeAsync(4_000);
    answers[1](5);
    await vi.advanceTimersByTimeAsync(0);
    answers[0](2);
    await vi.advanceTimersByTimeAsync(2_000 * 20);
    expect(balance()).toBe(5);
    expect(balanceCalls()).toBe(2);
  });

  it('two repetitions run side by side, each asking on its own', async () => {
    serveBalances([0]);
    startBalanceRepetition('token-ada', null);
    startBalanceRepetition('token-ada', null);
    await vi.advanceTimersByTimeAsync(2_000);
    expect(balanceCalls()).toBe(2);
  });

  it.each([
    { name: 'sign-out', nextToken: null },
    { name: 'another writer signing in', nextToken: 'token-bo' },
  ])('$name ends it, and an answer still on its way is dropped', async ({ nextToken }) => {
    let answer: (value: number) => void = () => {};
    ipc.setHandler('get_credit_balance', () => new Promise((resolve) => (answer = resolve)));
    useManuscriptStore.setState({ creditBalance: 2 });
    startBalanceRepetition('token-ada', 'ada@example.com');
    await vi.advanceTimersByTimeAsync(2_000);
    expect(balanceCalls()).toBe(1);
    setCurrentAccessToken(nextToken);
    useManuscriptStore.setState({ creditBalance: nextToken ? 40 : null });
    answer(9);
    await vi.advanceTimersByTimeAsync(2_000 * 20);
    expect(balanceCalls()).toBe(1);
    expect(balance()).toBe(nextToken ? 40 : null);
  });
});
