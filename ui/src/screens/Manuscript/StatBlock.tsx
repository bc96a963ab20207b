// One labelled value of the overview's counts row.
interface StatBlockProps {
  label: string;
  value: string;
  small?: boolean;
}

export function StatBlock({ label, value, small = false }: StatBlockProps) {
  return (
    <div className="stat-block">
      <div className="stat-label">{label}</div>
      <div className={small ? 'stat-value small' : 'stat-value'}>{value}</div>
    </div>
  );
}
