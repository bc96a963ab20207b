import i18next from 'i18next';
import { describe, expect, it } from 'vitest';
import en from '../../i18n/en';
import { runFailureMessage } from './runFailureMessage';

const reply = (text: string) => `\nThe service replied: ${text}`;

describe('a run’s failure in the banner', () => {
  it.each([
    ['insufficient_credits:1:2', 'Not enough credits (you have 1, this costs 2). Buy more in Settings.'],
    ['insufficient_credits:-3:1', 'Not enough credits (you have -3, this costs 1). Buy more in Settings.'],
    ['analysis timed out after 10 minutes', 'analysis timed out after 10 minutes'],
    ['analysis failed: overloaded', 'analysis failed: overloaded'],
    ['backend error 500: insufficient_credits:1:2', 'backend error 500: insufficient_credits:1:2'],
    ['backend error 403: forbidden', 'backend error 403: forbidden'],
    ['analysis_kept:backend error 500: {"error":"boom"}', en.analysis.kept_waiting + reply('backend error 500: {"error":"boom"}')],
    ['analysis_kept:backend unreachable: timed out', en.analysis.kept_waiting + reply('backend unreachable: timed out')],
    ['analysis_kept:backend error 429: slow down', en.analysis.kept_waiting + reply('backend error 429: slow down')],
    ['analysis_kept:backend error 403: forbidden', en.analysis.kept_refused + reply('backend error 403: forbidden')],
    ['analysis_kept:backend error 401: expired', en.analysis.kept_signed_out + reply('backend error 401: expired')],
    ['analysis_lost:gone:backend error 410: gone', en.analysis.lost_gone + reply('backend error 410: gone')],
    ['analysis_lost:expired:pending past its deadline', en.analysis.lost_expired + reply('pending past its deadline')],
    ['analysis_lost:expired:', en.analysis.lost_expired],
    ['analysis_lost:later:x', 'analysis_lost:later:x'],
  ])('%s', (text, message) => {
    expect(runFailureMessage(i18next.getFixedT('en'), text)).toBe(message);
  });

  it('is worded in the interface language', () => {
    const message = runFailureMessage(i18next.getFixedT('de'), 'analysis_kept:backend error 500: {}');
    expect(message).toMatch(/^Diese Analyse ist bezahlt .*\nAntwort des Dienstes: backend error 500: \{\}$/s);
  });
});
