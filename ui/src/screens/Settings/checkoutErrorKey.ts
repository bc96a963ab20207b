// Which message a failed checkout shows: the network, a session the service no
// longer accepts, or anything else (a failing browser opener included).

type CheckoutErrorKey =
  | 'settings.credits_checkout_error_network'
  | 'settings.credits_checkout_error_auth'
  | 'settings.credits_checkout_error';

export function checkoutErrorKey(failure: string): CheckoutErrorKey {
  if (failure.startsWith('backend unreachable:')) return 'settings.credits_checkout_error_network';
  if (failure.startsWith('backend error 401') || failure.startsWith('backend error 403')) {
    return 'settings.credits_checkout_error_auth';
  }
  return 'settings.credits_checkout_error';
}
