// One speaking character: how the voice sounds, and when expanded its sample
// lines and consistency notes.
import { useTranslation } from 'react-i18next';
import type { DialogueVoice } from '../../report/reportSections';
import { ExpandableReportCard } from './ExpandableReportCard';
import { ReportField } from './ReportField';

export function DialogueVoiceCard({ voice }: { voice: DialogueVoice }) {
  const { t } = useTranslation();
  const hasDetail = voice.sample_quotes.length > 0 || voice.consistency_notes !== '';
  return (
    <ExpandableReportCard
      name={voice.character}
      meta={t('analysis.dialogue_voice')}
      summary={voice.voice_description}
      detail={
        hasDetail ? (
          <>
            {voice.sample_quotes.length > 0 && (
              <div className="analysis-field">
                <span className="analysis-field-key">{t('analysis.dialogue_samples')}</span>
                {voice.sample_quotes.map((quote, index) => (
                  <div key={index} className="analysis-voice-quote">
                    "{quote}"
                  </div>
                ))}
              </div>
            )}
            {voice.consistency_notes !== '' && (
              <ReportField label={t('analysis.dialogue_consistency')}>{voice.consistency_notes}</ReportField>
            )}
          </>
        ) : null
      }
    />
  );
}
