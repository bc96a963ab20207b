// The inside of an import button: its idle text, or a spinner with the running step.
import { useTranslation } from 'react-i18next';

type ImportPhase = 'idle' | 'importing' | 'verifying';

interface ImportButtonLabelProps {
  phase: ImportPhase;
  idleText: string;
  /** Drawn before the idle text. */
  idleMark?: string;
}

export function ImportButtonLabel({ phase, idleText, idleMark }: ImportButtonLabelProps) {
  const { t } = useTranslation();
  if (phase === 'idle') {
    return (
      <>
        {idleMark && <span>{idleMark}</span>}
        <span>{idleText}</span>
      </>
    );
  }
  return (
    <>
      <span className="spinner" />
      <span>{t(phase === 'verifying' ? 'library.verifying' : 'library.importing')}</span>
    </>
  );
}
