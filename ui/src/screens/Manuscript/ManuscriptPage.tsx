// The Manuscript screen (being built): the page frame with its title.
import { ScreenPlaceholder } from '../../shell/ScreenPlaceholder';

export function ManuscriptPage() {
  return <ScreenPlaceholder title="Manuscript" />;
}
