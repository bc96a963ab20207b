import { act, render } from '@testing-library/react';
import i18next from 'i18next';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeIpc, installFakeIpc } from '../../bridge/fakeBridge';
import { aScene } from '../../bridge/recordFixtures';
import type { Manuscript } from '../../bridge/types';
import { AnalysisProgressView } from './AnalysisProgressView';

const manuscript = (word_count: number | null) => ({ id: 'm1', title: 'Tide', word_count }) as Manuscript;

beforeEach(() => {
  vi.useFakeTimers();
  // A comparison that always answers "equal" keeps the catalogue's order.
  vi.spyOn(Math, 'random').mockReturnValue(0.5);
});

afterEach(async () => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  await i18next.changeLanguage('en');
});

const advance = (ms: number) => act(() => vi.advanceTimersByTime(ms));

function mount(initialElapsed = 0, words: number | null = 60_000) {
  const view = render(<AnalysisProgressView manuscript={manuscript(words)} analysisType="standard" initialElapsed={initialElapsed} />);
  const tip = () => view.container.querySelector<HTMLElement>('.analysis-running-tip')!;
  const cursor = () => view.container.querySelector<HTMLElement>('.analysis-running-cursor')!;
  return {
    ...view,
    typed: () => tip().textContent!.slice(0, -1),
    tipOpacity: () => tip().style.opacity,
    tipTransition: () => tip().style.transition,
    cursorOpacity: () => cursor().style.opacity,
    message: () => view.container.querySelector('.analysis-running-message')!.textContent,
    steps: () => [...view.container.querySelectorAll('.analysis-running-step')].map((step) => step.className),
  };
}

describe('tips', () => {
  it('types a character every 32 ms, rests 5,000 ms, fades 500 ms, then starts the next from empty', () => {
    const tips = i18next.t('analysis.tips', { returnObjects: true }) as string[];
    const length = Array.from(tips[0]).length;
    const view = mount();
    expect([view.typed(), view.cursorOpacity()]).toStrictEqual(['', '1']);
    advance(31);
    expect(view.typed()).toBe('');
    advance(1);
    expect(view.typed()).toBe(Array.from(tips[0])[0]);
    advance(32 * (length - 1));
    expect([view.typed(), view.cursorOpacity(), view.tipOpacity()]).toStrictEqual([tips[0], '0', '1']);
    advance(4_999);
    expect(view.tipOpacity()).toBe('1');
    advance(1);
    expect([view.tipOpacity(), view.tipTransition()]).toStrictEqual(['0', 'opacity 0.5s ease']);
    advance(499);
    expect(view.typed()).toBe(tips[0]);
    advance(1);
    expect([view.typed(), view.tipOpacity(), view.tipTransition(), view.cursorOpacity()]).toStrictEqual(['', '1', 'none', '1']);
    advance(32);
    expect(view.typed()).toBe(Array.from(tips[1])[0]);
    advance(520 - 32);
    expect(view.cursorOpacity()).toBe('0');
    advance(520);
    expect(view.cursorOpacity()).toBe('1');
  });

  it.each([
    ['pt', 26],
    ['en', 25],
    ['ja', 25],
  ])('in %s the tips cycle through %i texts', async (language, count) => {
    await i18next.changeLanguage(language);
    const view = mount();
    const seen: string[] = [];
    for (let index = 0; index <= count; index += 1) {
      const whole = (i18next.t('analysis.tips', { returnObjects: true }) as string[])[index % count];
      advance(32 * Array.from(whole).length);
      seen.push(view.typed());
      advance(5_500);
    }
    expect(new Set(seen.slice(0, count)).size).toBe(count);
    expect(seen[count]).toBe(seen[0]);
  });
});

describe('elapsed time', () => {
  it('a resumed wait at 200 s opens in pass 3 and moves on each second', () => {
    const view = mount(200);
    expect(view.message()).toBe('Almost there…');
    expect(view.steps()).toStrictEqual([
      'analysis-running-step step-done',
      'analysis-running-step step-done',
      'analysis-running-step step-active',
    ]);
    advance(10_000);
    expect(view.message()).toBe('Almost there…');
    advance(1_000);
    expect(view.message()).toBe('Synthesizing character arcs…');
  });

  it('a fresh wait starts at pass 1 with the first bar active', () => {
    const view = mount(0, null);
    expect(view.message()).toBe('Mapping your manuscript…');
    expect(view.steps()).toStrictEqual(['analysis-running-step step-active', 'analysis-running-step', 'analysis-running-step']);
    advance(12_000);
    expect(view.message()).toBe('Reading chapters 1–5 of 18…');
  });

  it('names the chapters of the book once its scenes are read', async () => {
    // Three volumes whose chapters the import numbered through the book.
    const scenes = Array.from({ length: 55 }, (_, index) =>
      aScene({ id: `s${index}`, chapter_number: index + 1, position: index }),
    );
    const ipc = installFakeIpc(createFakeIpc({ get_scenes: () => scenes }));
    const view = mount(0, 160_000);
    await act(async () => {});
    expect(ipc.callsOf('get_scenes').map((call) => call.args)).toStrictEqual([{ manuscriptId: 'm1' }]);
    advance(12_000);
    expect(view.message()).toBe('Reading chapters 1–5 of 55…');
  });

  it('unmounting stops every timer', () => {
    const view = mount();
    expect(vi.getTimerCount()).toBe(3);
    view.unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});
