// A message to the people behind Pelmora: up to 2,000 code units (the web
// view's string length), sent as typed.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { submitFeedback } from '../../bridge/commands';
import { rejectionText } from '../../bridge/rejectionText';
import { getAccessToken } from '../../stores/AuthContext';

const kFeedbackMaxLength = 2_000;
// Up to here the counter is muted; past it the writer is near the limit and
// it takes the text colour. Both read at full strength (4.5:1 or more).
const kCounterMutedUpTo = 1_800;

type FeedbackState = 'idle' | 'sending' | 'sent' | 'error';

export function FeedbackSection() {
  const { t } = useTranslation();
  const [text, setText] = useState('');
  const [state, setState] = useState<FeedbackState>('idle');
  const [errorText, setErrorText] = useState('');
  const isLocked = state === 'sending' || state === 'sent';

  const fail = (message: string) => {
    setErrorText(message);
    setState('error');
  };

  const send = async () => {
    if (text.trim() === '') return fail(t('settings.feedback_error_empty'));
    if (text.length > kFeedbackMaxLength) return fail(t('settings.feedback_error_long'));
    setState('sending');
    setErrorText('');
    try {
      await submitFeedback({ body: text, accessToken: getAccessToken() });
    } catch (reason) {
      const failure = rejectionText(reason);
      return fail(failure === 'rate_limited' ? t('settings.feedback_error_limit') : t('settings.feedback_error_failed'));
    }
    setText('');
    setState('sent');
  };

  const type = (typed: string) => {
    setText(typed);
    if (state !== 'idle') {
      setState('idle');
      setErrorText('');
    }
  };

  return (
    <section className="settings-section">
      <h2 className="section-heading">{t('settings.section_feedback')}</h2>
      <div className="card settings-feedback-card">
        <p className="settings-feedback-hint">{t('settings.feedback_hint')}</p>
        <textarea
          className="settings-feedback-field"
          rows={4}
          maxLength={kFeedbackMaxLength}
          placeholder={t('settings.feedback_placeholder')}
          aria-label={t('settings.section_feedback')}
          value={text}
          disabled={isLocked}
          onChange={(event) => type(event.target.value)}
        />
        <div className="settings-feedback-footer">
          <span className={`settings-feedback-status ${state}`}>
            {state === 'sent' && t('settings.feedback_sent')}
            {state === 'error' && errorText}
            {state === 'idle' && (
              <span className={`settings-feedback-count${text.length > kCounterMutedUpTo ? ' near-limit' : ''}`}>
                {text.length}/{kFeedbackMaxLength}
              </span>
            )}
          </span>
          <button type="button" className="btn btn-primary settings-no-wrap" disabled={isLocked} onClick={() => void send()}>
            {state === 'sending' ? (
              <>
                <span className="spinner" /> {t('settings.feedback_sending')}
              </>
            ) : (
              t('settings.feedback_submit')
            )}
          </button>
        </div>
      </div>
    </section>
  );
}
