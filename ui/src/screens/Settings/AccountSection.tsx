// Who is signed in, the credit balance and buying credits, and the note on a
// purchase that has just returned.
import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { getAccessToken, useAuth } from '../../stores/AuthContext';
import { startBalanceRepetition } from '../../stores/balanceRepetition';
import { useManuscriptStore } from '../../stores/manuscriptStore';
import type { SessionClaims } from '../../stores/sessionClaims';
import { CreditsCard } from './CreditsCard';
import { PaymentBanner, type PaymentOutcome } from './PaymentBanner';
import { usePaymentEvents } from './usePaymentEvents';

const textClaim = (claims: SessionClaims | null, claim: 'name' | 'email') =>
  claims && typeof claims[claim] === 'string' ? claims[claim] : null;

export function AccountSection() {
  const { t } = useTranslation();
  const { user, signOut } = useAuth();
  const fetchCreditBalance = useManuscriptStore((state) => state.fetchCreditBalance);
  const [banner, setBanner] = useState<PaymentOutcome | null>(null);
  const name = textClaim(user, 'name');
  const email = textClaim(user, 'email');

  // On opening, and again for new claims while the screen is shown.
  useEffect(() => {
    if (user) void fetchCreditBalance(getAccessToken(), textClaim(user, 'email'));
  }, [user, fetchCreditBalance]);

  usePaymentEvents({
    onSuccess: () => {
      setBanner('success');
      startBalanceRepetition(getAccessToken(), email);
    },
    onCancel: () => setBanner('cancel'),
  });

  return (
    <section className="settings-section settings-account">
      <h2 className="section-heading">{t('settings.section_account')}</h2>
      {banner && <PaymentBanner outcome={banner} onClose={() => setBanner(null)} />}
      <div className="card settings-account-card">
        <div className="settings-account-who">
          <span className="settings-account-caption">{t('settings.account_signed_in_as')}</span>
          {name !== null && <span className="settings-account-name">{name}</span>}
          {email !== null && <span className="settings-account-email">{email}</span>}
        </div>
        <button
          type="button"
          className="btn btn-secondary settings-no-wrap"
          onClick={() => void signOut().catch((reason: unknown) => console.error('Sign-out error:', reason))}
        >
          {t('settings.account_sign_out')}
        </button>
      </div>
      <CreditsCard />
    </section>
  );
}
