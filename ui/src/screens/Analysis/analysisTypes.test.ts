import i18next from 'i18next';
import { describe, expect, it } from 'vitest';
import type { AnalysisType } from '../../bridge/types';
import { nextShownType, runFailureMessage } from './analysisTypes';

describe('the toggle', () => {
  it.each<[AnalysisType[], AnalysisType, AnalysisType]>([
    [['standard', 'deep', 'structural'], 'structural', 'standard'],
    [['standard', 'deep', 'structural'], 'standard', 'deep'],
    [['standard', 'deep', 'structural'], 'deep', 'structural'],
    [['standard', 'structural'], 'structural', 'standard'],
    [['standard', 'structural'], 'standard', 'structural'],
    [['deep', 'structural'], 'standard', 'deep'],
  ])('with %j stored, %s is followed by %s', (available, shown, next) => {
    expect(nextShownType(available, shown)).toBe(next);
  });
});

describe('run failures', () => {
  it.each([
    ['insufficient_credits:1:2', 'Not enough credits (you have 1, this costs 2). Buy more in Settings.'],
    ['insufficient_credits:-3:1', 'Not enough credits (you have -3, this costs 1). Buy more in Settings.'],
    ['analysis timed out after 10 minutes', 'analysis timed out after 10 minutes'],
    ['backend error 500: insufficient_credits:1:2', 'backend error 500: insufficient_credits:1:2'],
  ])('%s reads %s', (text, message) => {
    expect(runFailureMessage(i18next.getFixedT('en'), text)).toBe(message);
  });
});
