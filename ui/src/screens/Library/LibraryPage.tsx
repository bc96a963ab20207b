// The library screen (being built): greets the signed-in writer by first name.
import { LibraryPlaceholder } from '../../shell/ScreenPlaceholder';

export function LibraryPage() {
  return <LibraryPlaceholder />;
}
