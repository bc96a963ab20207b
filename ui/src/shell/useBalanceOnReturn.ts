// After a checkout page was opened, the writer pays in the browser and comes
// back to the window. The purchase's return reaches the app only where the
// desktop hands its URL over; so that the credits show wherever it does not,
// each return of the focus to the window reads the balance again.
import { useEffect } from 'react';
import { getAccessToken, useAuth } from '../stores/AuthContext';
import { useManuscriptStore } from '../stores/manuscriptStore';

export function useBalanceOnReturn(): void {
  const checkoutOpened = useManuscriptStore((state) => state.checkoutOpened);
  const { user } = useAuth();
  const email = typeof user?.email === 'string' ? user.email : null;
  useEffect(() => {
    if (!checkoutOpened) return undefined;
    const comeBack = () => void useManuscriptStore.getState().fetchCreditBalance(getAccessToken(), email);
    window.addEventListener('focus', comeBack);
    return () => window.removeEventListener('focus', comeBack);
  }, [checkoutOpened, email]);
}
