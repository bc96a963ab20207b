import { expect, it } from 'vitest';
import { exportFailureKey } from './exportFailureKey';

it.each([
  { text: 'failed to write /out/a.pdf: Permission denied (os error 13)', key: 'analysis.export_error_permission' },
  { text: 'PERMISSION DENIED', key: 'analysis.export_error_permission' },
  { text: 'Access is denied.', key: 'analysis.export_error_permission' },
  // The first class that matches wins.
  { text: 'Permission denied: the file is locked', key: 'analysis.export_error_permission' },
  { text: 'failed to write /out/a.pdf: Device or resource busy (os error 16)', key: 'analysis.export_error_locked' },
  { text: 'The process cannot access the file because it is being used by another process.', key: 'analysis.export_error_locked' },
  { text: 'the file is Locked', key: 'analysis.export_error_locked' },
  { text: 'write blocked by policy', key: 'analysis.export_error_locked' },
  { text: 'failed to write /out/a.pdf: No space left on device (os error 28)', key: 'analysis.export_error_disk' },
  { text: 'Disk full', key: 'analysis.export_error_disk' },
  { text: 'There is not enough space on the disk.', key: 'analysis.export_error_disk' },
  { text: 'failed to write /out/a.pdf: Read-only file system (os error 30)', key: 'analysis.export_error' },
  { text: 'Failed to fetch font from ./assets/x.ttf: 404 Not Found', key: 'analysis.export_error' },
  { text: '', key: 'analysis.export_error' },
])('"$text" shows $key', ({ text, key }) => {
  expect(exportFailureKey(text)).toBe(key);
});
