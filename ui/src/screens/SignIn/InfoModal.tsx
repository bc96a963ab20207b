// The "More info" panel: what Pelmora is, how an analysis works and what
// happens to the manuscript, in the eight sign-in languages.
import { Fragment, useState } from 'react';
import { NibMark } from './NibMark';
import { signInLanguageNames, signInTaglines, textsFor, type SignInLanguage } from './signInTexts';

interface InfoModalProps {
  initialLang: SignInLanguage;
  onClose(): void;
}

export function InfoModal({ initialLang, onClose }: InfoModalProps) {
  const [lang, setLang] = useState<SignInLanguage>(initialLang);
  const texts = textsFor(lang);
  const sections = [texts.what, texts.how, texts.privacy];

  return (
    <>
      <div className="info-backdrop" onClick={onClose} />
      <div className="info-layer" onClick={onClose}>
        <div
          className="info-panel"
          role="dialog"
          aria-modal="true"
          aria-labelledby="info-name"
          lang={lang}
          onClick={(click) => click.stopPropagation()}
        >
          <button type="button" className="info-close" aria-label="Close" onClick={onClose}>
            ✕
          </button>
          <div className="info-header">
            <NibMark size={24} maskId="slit-sm" />
            <span className="info-name" id="info-name">
              Pelmora
            </span>
          </div>
          <div className="info-pills">
            {signInTaglines.map(({ lang: code }) => (
              <button
                key={code}
                type="button"
                className={code === lang ? 'info-pill selected' : 'info-pill'}
                aria-pressed={code === lang}
                onClick={() => setLang(code)}
              >
                {signInLanguageNames[code]}
              </button>
            ))}
          </div>
          {sections.map((section, index) => (
            <Fragment key={index}>
              {index > 0 && <hr className="info-rule" />}
              <section className="info-section">
                <h2 className="info-section-title">{section.title}</h2>
                {section.paragraphs.map((paragraph, paragraphIndex) => (
                  <p key={paragraphIndex} className="info-paragraph">
                    {paragraph}
                  </p>
                ))}
              </section>
            </Fragment>
          ))}
        </div>
      </div>
    </>
  );
}
