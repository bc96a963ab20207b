// The card of a character or a dialogue voice: a header with the name, a line
// under it and a chevron, a summary, and a detail block that a click anywhere
// on the card shows or hides. Every card starts collapsed.
import { useState, type ReactNode } from 'react';

interface ExpandableReportCardProps {
  name: string;
  meta: string;
  summary: string;
  /** Shown while expanded; null leaves the detail block out. */
  detail: ReactNode;
}

export function ExpandableReportCard({ name, meta, summary, detail }: ExpandableReportCardProps) {
  const [expanded, setExpanded] = useState(false);
  return (
    <div
      className="analysis-char-card card"
      role="button"
      tabIndex={0}
      aria-expanded={expanded}
      onClick={() => setExpanded((open) => !open)}
      onKeyDown={(event) => {
        if (event.key !== 'Enter' && event.key !== ' ') return;
        event.preventDefault();
        setExpanded((open) => !open);
      }}
    >
      <div className="analysis-char-header">
        <div>
          <div className="analysis-char-name">{name}</div>
          <div className="analysis-char-meta">{meta}</div>
        </div>
        <span className="analysis-char-chevron" aria-hidden="true">
          {expanded ? '▲' : '▼'}
        </span>
      </div>
      <div className="analysis-char-arc">{summary}</div>
      {expanded && detail !== null && <div className="analysis-char-detail">{detail}</div>}
    </div>
  );
}
