// The settings screen: theme and language, the account with its credits,
// feedback, and a few words about Pelmora.
import { useTranslation } from 'react-i18next';
import { AboutSection } from './AboutSection';
import { AccountSection } from './AccountSection';
import { FeedbackSection } from './FeedbackSection';
import { PreferencesSection } from './PreferencesSection';
import { useSavedNote } from './useSavedNote';
import './settings.css';

export function SettingsPage() {
  const { t } = useTranslation();
  const savedNote = useSavedNote();
  return (
    <>
      <div className="page-header">
        <div>
          <h1 className="page-title">{t('settings.title')}</h1>
          <div className="page-subtitle">{t('settings.subtitle')}</div>
        </div>
        {savedNote.isShown && <span className="settings-saved-note">{t('settings.saved')}</span>}
      </div>
      <div className="page-body settings-body">
        <PreferencesSection onSaved={savedNote.show} />
        <AccountSection />
        <FeedbackSection />
        <AboutSection />
      </div>
    </>
  );
}
