// Shown over the sign-in screen when the last sign-out ended the session but
// the core could not remove the kept tokens: the writer should know they stay
// on disk, and that a later start may sign them in again.
import { useTranslation } from 'react-i18next';

export function SignOutNotice({ onDismiss }: { onDismiss(): void }) {
  const { t } = useTranslation();
  return (
    <div className="error-banner signout-notice" role="alert">
      <span>{t('sign_in.signed_out_kept')}</span>
      <button type="button" className="btn btn-ghost" onClick={onDismiss}>
        {t('sign_in.dismiss')}
      </button>
    </div>
  );
}
