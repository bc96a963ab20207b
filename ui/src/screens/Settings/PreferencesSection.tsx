// The colour theme and the interface language. A choice takes effect first and
// is then stored: the screen's copy of the preferences, with the one field
// replaced, is written whole, so fields this screen does not know survive.
import { useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { kInterfaceLanguages, type InterfaceLanguage } from '../../i18n/languages';
import { applyTheme, readPrefs, writePrefs, type Preferences, type ThemeChoice } from '../../stores/preferences';
import { ThemeIcon } from './ThemeIcon';

const kThemes: readonly ThemeChoice[] = ['light', 'dark', 'system'];

export function PreferencesSection({ onSaved }: { onSaved(): void }) {
  const { t, i18n } = useTranslation();
  const [prefs, setPrefs] = useState<Preferences>(readPrefs);
  // Two choices in one render must each build on the other's copy.
  const latestPrefs = useRef(prefs);
  const markedTheme = prefs.theme ?? 'system';
  const shownLanguage = prefs.uiLanguage ?? i18n.language.split('-')[0];

  const save = (field: 'theme' | 'uiLanguage', value: string) => {
    const next = { ...latestPrefs.current, [field]: value };
    latestPrefs.current = next;
    setPrefs(next);
    // A refused write keeps the choice for this run but claims nothing.
    if (writePrefs(next)) onSaved();
  };

  const chooseTheme = (theme: ThemeChoice) => {
    applyTheme(theme);
    save('theme', theme);
  };

  const chooseLanguage = (code: InterfaceLanguage) => {
    // Not awaited: the catalogues are compiled in and the switch is immediate.
    void i18n.changeLanguage(code);
    save('uiLanguage', code);
  };

  return (
    <section className="settings-section">
      <h2 className="section-heading">{t('settings.section_preferences')}</h2>
      <div className="settings-label">{t('settings.appearance_label')}</div>
      <div className="settings-hint">{t('settings.appearance_hint')}</div>
      <div className="settings-choice-row">
        {kThemes.map((theme) => (
          <button
            key={theme}
            type="button"
            className={theme === markedTheme ? 'settings-theme-option selected' : 'settings-theme-option'}
            aria-pressed={theme === markedTheme}
            onClick={() => chooseTheme(theme)}
          >
            <ThemeIcon theme={theme} />
            <span className="settings-theme-label">{t(`settings.appearance_${theme}`)}</span>
          </button>
        ))}
      </div>
      <div className="settings-row">
        <div className="settings-row-label">
          <div className="settings-label">{t('settings.language_label')}</div>
          <div className="settings-hint">{t('settings.language_hint')}</div>
        </div>
        <select
          className="settings-select"
          aria-label={t('settings.language_label')}
          value={shownLanguage}
          onChange={(event) => chooseLanguage(event.target.value as InterfaceLanguage)}
        >
          {kInterfaceLanguages.map((code) => (
            <option key={code} value={code}>
              {t(`settings.lang_${code}`)}
            </option>
          ))}
        </select>
      </div>
    </section>
  );
}
