// The version, where the writer's text goes, the model and what Pelmora is built with.
import { Fragment } from 'react';
import { useTranslation } from 'react-i18next';

// The same version the feedback request reports.
const kAppVersion = '0.1.0';

export function AboutSection() {
  const { t } = useTranslation();
  const rows = [
    { key: t('settings.about_version'), value: kAppVersion },
    { key: t('settings.about_privacy'), value: t('settings.about_privacy_text'), isLong: true },
    { key: t('settings.about_model'), value: t('settings.about_model_value') },
    { key: t('settings.about_built'), value: t('settings.about_built_value') },
  ];
  return (
    <section className="settings-section">
      <h2 className="section-heading">{t('settings.section_about')}</h2>
      <div className="card settings-about-card">
        {rows.map((row, index) => (
          <Fragment key={index}>
            {index > 0 && <div className="settings-about-divider" />}
            <div className="settings-about-row" style={row.isLong ? { alignItems: 'flex-start' } : undefined}>
              <span className="settings-about-key">{row.key}</span>
              <span className="settings-about-value" style={row.isLong ? { lineHeight: 1.65 } : undefined}>
                {row.value}
              </span>
            </div>
          </Fragment>
        ))}
      </div>
    </section>
  );
}
