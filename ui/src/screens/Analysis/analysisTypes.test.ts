import { describe, expect, it } from 'vitest';
import type { AnalysisType } from '../../bridge/types';
import { nextShownType } from './analysisTypes';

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
