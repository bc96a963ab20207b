// The Analysis screen (being built): the page frame with its title.
import { ScreenPlaceholder } from '../../shell/ScreenPlaceholder';

export function AnalysisPage() {
  return <ScreenPlaceholder title="Analysis" />;
}
