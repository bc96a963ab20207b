// After a purchase returns, the service credits the account a little later:
// the balance is asked for again every 2 s until it rises above what it was
// when the purchase returned, at most 15 times. A repetition outlives the
// settings screen, and its replies reach every screen through the store.
import { getCreditBalance } from '../bridge/commands';
import { useManuscriptStore } from './manuscriptStore';
import { getAccessToken } from './sessionVault';

const kBalanceRepetitionIntervalMs = 2_000;
const kBalanceRepetitionMaxTicks = 15;

// Every repetition runs for the session whose access token it was given. Once
// the session's token is another (signed out, or someone signed in), it asks
// nothing more and drops a reply still on its way, so one account's balance
// never reaches the store of the next.
export function startBalanceRepetition(accessToken: string | null, email: string | null): void {
  // Unknown when the purchase returned: the first balance that arrives becomes
  // the base, so the balance from before the purchase cannot end the wait.
  let base = useManuscriptStore.getState().creditBalance;
  let ticks = 0;
  let newestAppliedTick = 0;
  let ended = false;
  const sameSession = () => getAccessToken() === accessToken;

  const end = () => {
    ended = true;
    clearInterval(timer);
  };

  const afterReply = () => {
    if (ended) return;
    const balance = useManuscriptStore.getState().creditBalance;
    if (base === null) base = balance;
    else if ((balance ?? 0) > base) end();
    if (ticks >= kBalanceRepetitionMaxTicks) end();
  };

  const tick = async () => {
    if (!sameSession()) return end();
    ticks += 1;
    const thisTick = ticks;
    // The last tick stops the timer at once: ticks never wait for replies.
    if (ticks >= kBalanceRepetitionMaxTicks) clearInterval(timer);
    try {
      const balance = await getCreditBalance(accessToken, email);
      if (!sameSession()) return end();
      // Requests overlap when the service is slow; a reply that lands after a
      // newer one's is older news and must not put the old balance back.
      if (thisTick < newestAppliedTick) return;
      newestAppliedTick = thisTick;
      useManuscriptStore.setState({ creditBalance: balance });
    } catch {
      // A failed request leaves the balance as it was, as every balance request does.
    }
    afterReply();
  };

  const timer = setInterval(() => void tick(), kBalanceRepetitionIntervalMs);
}
