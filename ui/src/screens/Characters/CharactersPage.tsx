// The Characters screen (being built): the page frame with its title.
import { ScreenPlaceholder } from '../../shell/ScreenPlaceholder';

export function CharactersPage() {
  return <ScreenPlaceholder title="Characters" />;
}
