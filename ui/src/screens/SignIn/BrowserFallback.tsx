// What the sign-in screen offers when no browser could be opened: the fact in
// plain words, in the interface's language, and the sign-in's address with a
// Copy button, so the writer can open it in a browser by hand. The loopback
// listener waits meanwhile, and the sign-in completes as after a browser that
// opened by itself.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { copyText } from '../../bridge/clipboard';

type CopyState = 'idle' | 'copied' | 'failed';

export function BrowserFallback({ address }: { address: string | null }) {
  const { t } = useTranslation();
  const [copy, setCopy] = useState<CopyState>('idle');
  const [field, setField] = useState<HTMLInputElement | null>(null);

  const copyAddress = async () => {
    if (!address) return;
    try {
      await copyText(address);
      setCopy('copied');
    } catch (reason) {
      console.error('Could not copy the sign-in address:', reason);
      // Focused, the field selects the address: one keystroke from the clipboard.
      field?.focus();
      setCopy('failed');
    }
  };

  return (
    <div className="signin-problem" role="alert">
      <p>{t('sign_in.browser_failed')}</p>
      {address && (
        <div className="signin-address-row">
          <input
            ref={setField}
            className="signin-address"
            readOnly
            value={address}
            aria-label={t('sign_in.address_label')}
            onFocus={(event) => event.currentTarget.select()}
          />
          <button type="button" className="btn btn-outline signin-copy" onClick={copyAddress}>
            {copy === 'copied' ? t('sign_in.address_copied') : t('sign_in.copy_address')}
          </button>
        </div>
      )}
      {copy === 'failed' && <p>{t('sign_in.copy_failed')}</p>}
    </div>
  );
}
