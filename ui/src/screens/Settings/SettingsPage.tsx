// The Settings screen (being built): the page frame with its title.
import { ScreenPlaceholder } from '../../shell/ScreenPlaceholder';

export function SettingsPage() {
  return <ScreenPlaceholder title="Settings" />;
}
