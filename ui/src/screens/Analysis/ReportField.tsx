// One labelled value of the report: the key above its text.
import type { ReactNode } from 'react';

export function ReportField({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="analysis-field">
      <span className="analysis-field-key">{label}</span>
      <span>{children}</span>
    </div>
  );
}
