// What became of a credit purchase, until the writer closes the note.
import { useTranslation } from 'react-i18next';

export type PaymentOutcome = 'success' | 'cancel';

export function PaymentBanner({ outcome, onClose }: { outcome: PaymentOutcome; onClose(): void }) {
  const { t } = useTranslation();
  return (
    <div className={`settings-payment-banner ${outcome}`} role="status">
      <span>{outcome === 'success' ? t('settings.credits_payment_success') : t('settings.credits_payment_cancel')}</span>
      <button type="button" className="settings-payment-close" onClick={onClose}>
        ✕
      </button>
    </div>
  );
}
