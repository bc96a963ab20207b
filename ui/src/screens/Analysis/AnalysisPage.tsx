// The route "/manuscript/:id/analysis". The screen is keyed by the id, so a
// move to another manuscript's analysis always starts from a fresh mount.
import { useParams } from 'react-router';
import { AnalysisScreen } from './AnalysisScreen';
import './analysis.css';

export function AnalysisPage() {
  const { id } = useParams();
  if (!id) {
    return (
      <div className="empty-state">
        <span className="spinner analysis-loading-spinner" />
      </div>
    );
  }
  return <AnalysisScreen key={id} manuscriptId={id} />;
}
