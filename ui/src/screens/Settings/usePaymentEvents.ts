// Hears the return from a credit purchase while the settings screen is shown,
// and only then: both listeners come with the screen and go with it.
import { useEffect, useRef } from 'react';
import { listenEvent, type Unsubscribe } from '../../bridge/events';

interface PaymentHandlers {
  onSuccess(): void;
  onCancel(): void;
}

export function usePaymentEvents(handlers: PaymentHandlers): void {
  const latest = useRef(handlers);
  useEffect(() => {
    latest.current = handlers;
  });

  useEffect(() => {
    let isShown = true;
    const unsubscribes: Unsubscribe[] = [];
    const keep = (subscription: Promise<Unsubscribe>) =>
      subscription.then(
        (unsubscribe) => {
          // The screen went before the shell answered: end the subscription now.
          if (isShown) unsubscribes.push(unsubscribe);
          else void unsubscribe().catch(() => {});
        },
        (reason: unknown) => console.error('[settings] could not listen for payments:', reason),
      );
    void keep(listenEvent('payment-success', () => isShown && latest.current.onSuccess()));
    void keep(listenEvent('payment-cancel', () => isShown && latest.current.onCancel()));
    return () => {
      isShown = false;
      for (const unsubscribe of unsubscribes) void unsubscribe().catch(() => {});
    };
  }, []);
}
