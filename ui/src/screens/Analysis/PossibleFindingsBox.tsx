// The weaker observations of a findings section, under "Worth a closer look";
// nothing at all when there are none. They are never counted.
import { useTranslation } from 'react-i18next';

export function PossibleFindingsBox({ items }: { items: string[] }) {
  const { t } = useTranslation();
  if (items.length === 0) return null;
  return (
    <div className="analysis-possible">
      <div className="analysis-possible-title">{t('analysis.possible_findings')}</div>
      <ul className="analysis-possible-list">
        {items.map((item, index) => (
          <li key={index}>{item}</li>
        ))}
      </ul>
    </div>
  );
}
