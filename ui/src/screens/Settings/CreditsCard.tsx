// The credit balance and buying more: pick a pack, then pay on the checkout
// page, which opens in the writer's browser.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { createCheckoutSession } from '../../bridge/commands';
import { openInBrowser } from '../../bridge/plugins';
import { rejectionText } from '../../bridge/rejectionText';
import { CreditCoinIcon } from '../../components/CreditCoinIcon';
import { getAccessToken } from '../../stores/AuthContext';
import { useManuscriptStore } from '../../stores/manuscriptStore';
import { checkoutErrorKey } from './checkoutErrorKey';
import { creditPacks, kPreselectedPackId, type CreditPack } from './creditPacks';

type CheckoutState = { phase: 'idle' | 'loading' } | { phase: 'error'; message: string };

export function CreditsCard() {
  const { t } = useTranslation();
  const creditBalance = useManuscriptStore((state) => state.creditBalance);
  const [packId, setPackId] = useState<CreditPack['id']>(kPreselectedPackId);
  const [checkout, setCheckout] = useState<CheckoutState>({ phase: 'idle' });

  const startCheckout = async () => {
    setCheckout({ phase: 'loading' });
    try {
      const url = await createCheckoutSession({ accessToken: getAccessToken(), packageId: packId });
      setCheckout({ phase: 'idle' });
      useManuscriptStore.getState().noteCheckoutOpened();
      await openInBrowser(url);
    } catch (reason) {
      // Translated now and kept: a later change of language leaves it as it is.
      setCheckout({ phase: 'error', message: t(checkoutErrorKey(rejectionText(reason))) });
    }
  };

  return (
    <div className="card settings-credits-card">
      <div className="settings-balance-row">
        <span className="settings-balance-label">{t('settings.credits_balance')}</span>
        <span className="settings-balance">
          <CreditCoinIcon size={22} />
          <span className="settings-balance-value">{creditBalance ?? '—'}</span>
        </span>
      </div>
      <div className="settings-choice-row">
        {creditPacks.map((pack) => (
          <button
            key={pack.id}
            type="button"
            className={pack.id === packId ? 'settings-pack selected' : 'settings-pack'}
            aria-pressed={pack.id === packId}
            onClick={() => setPackId(pack.id)}
          >
            <span className="settings-pack-price">{pack.priceText}</span>
            <span className="settings-pack-credits">
              <CreditCoinIcon size={12} />
              {pack.credits}
            </span>
            <span className="settings-pack-name">{t(pack.nameKey)}</span>
          </button>
        ))}
      </div>
      {checkout.phase === 'error' && <div className="settings-error-text">{checkout.message}</div>}
      <button
        type="button"
        className="btn btn-primary"
        disabled={checkout.phase === 'loading'}
        onClick={() => void startCheckout()}
      >
        {t('settings.credits_checkout')}
      </button>
    </div>
  );
}
