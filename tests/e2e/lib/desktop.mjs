// The system's road for URLs of the app's scheme as `xdg-open` takes it on a
// machine whose desktop it does not recognise: it finds the scheme's handler
// in mimeapps.list and reads the desktop entry's Exec line itself.
import { execFile } from 'node:child_process';

// Variables by which `xdg-open` recognises a desktop (it then hands the URL
// to that desktop's own opener instead).
const kDesktopVariables = [
  'XDG_CURRENT_DESKTOP', 'KDE_FULL_SESSION', 'GNOME_DESKTOP_SESSION_ID', 'MATE_DESKTOP_SESSION_ID',
  'DESKTOP_SESSION', 'LXQT_SESSION_CONFIG', 'DESKTOP',
];

// `env` as `xdg-open` sees it with no desktop recognised. It must have a
// display to look for a scheme's handler at all; and when it finds none, its
// fallback browser (BROWSER) fails instead of opening a real one.
export function genericDesktopEnv(env) {
  const generic = { ...env, DISPLAY: env.DISPLAY || ':0', BROWSER: '/bin/false' };
  for (const name of kDesktopVariables) delete generic[name];
  return generic;
}

// Hands `url` to the system as a browser does; {status, stdout, stderr}.
export function openThroughDesktop(url, env, timeoutMs = 30000) {
  return new Promise((resolve) => {
    execFile('xdg-open', [url], { env: genericDesktopEnv(env), timeout: timeoutMs }, (error, stdout, stderr) => {
      resolve({ status: error ? (error.code ?? error.signal) : 0, stdout, stderr });
    });
  });
}
