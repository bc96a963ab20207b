import i18next from 'i18next';
import { describe, expect, it } from 'vitest';
import { catalogues } from '../../i18n/catalogues';
import en from '../../i18n/en';
import { runFailureMessage } from './runFailureMessage';

describe('a run’s failure in the banner', () => {
  it.each([
    ['insufficient_credits:1:2', 'Not enough credits (you have 1, this costs 2). Buy more in Settings.', null],
    ['insufficient_credits:-3:1', 'Not enough credits (you have -3, this costs 1). Buy more in Settings.', null],
    ['analysis timed out after 10 minutes', 'analysis timed out after 10 minutes', null],
    ['analysis failed: overloaded', 'analysis failed: overloaded', null],
    ['backend error 500: insufficient_credits:1:2', 'backend error 500: insufficient_credits:1:2', null],
    ['backend error 403: forbidden', 'backend error 403: forbidden', null],
    ['analysis_kept:backend error 500: {"error":"boom"}', en.analysis.kept_waiting, 'same'],
    ['analysis_kept:backend unreachable: timed out', en.analysis.kept_waiting, 'same'],
    ['analysis_kept:backend error 429: slow down', en.analysis.kept_waiting, 'same'],
    ['analysis_kept:backend error 403: forbidden', en.analysis.kept_refused, 'same'],
    ['analysis_kept:backend error 401: expired', en.analysis.kept_signed_out, 'same'],
    ['analysis_lost:gone:backend error 410: gone', en.analysis.lost_gone, 'same'],
    ['analysis_lost:expired:pending past its deadline', en.analysis.lost_expired, 'same'],
    ['analysis_lost:deleted:manuscript m1 was deleted before its analysis arrived', en.analysis.lost_deleted, 'same'],
    ['data_folder_unwritable:Read-only file system: /data/analysis-runs/1.lock', en.analysis.folder_unwritable, 'same'],
    ['Query returned no rows', en.analysis.not_found, 'same'],
    ['Query returned no rows at all', 'Query returned no rows at all', null],
    ['analysis_lost:later:x', 'analysis_lost:later:x', null],
  ])('%s', (core, text, details) => {
    expect(runFailureMessage(i18next.getFixedT('en'), core)).toStrictEqual({ text, details: details && core });
  });

  // The writer's sentence holds none of the core's or the service's words,
  // in any language; those stay in the details.
  it.each(Object.keys(catalogues))('is worded in %s alone', (language) => {
    for (const core of [
      'analysis_kept:backend error 500: {"error":"internal"}',
      'analysis_lost:gone:backend error 404: {"error":"no such job"}',
      'analysis_lost:deleted:manuscript m1 was deleted before its analysis arrived',
      'data_folder_unwritable:Read-only file system: /data/analysis-runs/1.lock',
      'Query returned no rows',
    ]) {
      const message = runFailureMessage(i18next.getFixedT(language), core);
      expect(message.text).not.toMatch(/backend|error|internal|Read-only|Query|manuscript m1/);
      expect(message.details).toBe(core);
    }
  });
});
