import { act, render } from '@testing-library/react';
import i18next from 'i18next';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeIpc, installFakeIpc } from '../../bridge/fakeBridge';
import { aScene } from '../../../test/recordFixtures';
import type { Manuscript } from '../../bridge/types';
import { AnalysisProgressView, kProgressSampleMs, kPulseStepMs } from './AnalysisProgressView';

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

// The tip's opacity as shown: an alpha in its colour, full when it has none.
function shownOpacity(element: HTMLElement): number {
  const alpha = /(\d+)%/.exec(element.style.color);
  return alpha ? Number(alpha[1]) / 100 : 1;
}

function mount(initialElapsed = 0, words: number | null = 60_000) {
  const view = render(<AnalysisProgressView manuscript={manuscript(words)} analysisType="standard" initialElapsed={initialElapsed} />);
  const tip = () => view.container.querySelector<HTMLElement>('.analysis-running-tip')!;
  const cursor = () => view.container.querySelector<HTMLElement>('.analysis-running-cursor')!;
  return {
    ...view,
    typed: () => tip().textContent!.slice(0, -1),
    tipOpacity: () => shownOpacity(tip()),
    tipTransition: () => tip().style.transition,
    cursorShown: () => cursor().style.visibility === 'visible',
    message: () => view.container.querySelector('.analysis-running-message')!.textContent,
    steps: () => [...view.container.querySelectorAll('.analysis-running-step')].map((step) => step.className),
  };
}

// The view shows what is due at each sample of its clock: the first sample
// at or after `ms`.
const sampleAfter = (ms: number) => Math.ceil(ms / kProgressSampleMs) * kProgressSampleMs;

describe('tips', () => {
  it('shows at each sample the characters due by then, rests, fades in steps, then starts the next from empty', () => {
    const tips = i18next.t('analysis.tips', { returnObjects: true }) as string[];
    const first = Array.from(tips[0]);
    const view = mount();
    let now = 0;
    const advanceTo = (ms: number) => {
      advance(ms - now);
      now = ms;
    };
    expect([view.typed(), view.cursorShown()]).toStrictEqual(['', true]);
    advanceTo(kProgressSampleMs);
    expect(view.typed()).toBe(first.slice(0, Math.floor(kProgressSampleMs / 32)).join(''));
    const typedAt = 32 * first.length;
    advanceTo(sampleAfter(typedAt));
    expect([view.typed(), view.cursorShown(), view.tipOpacity()]).toStrictEqual([tips[0], false, 1]);
    const fadeAt = typedAt + 5_000;
    advanceTo(sampleAfter(fadeAt + 1));
    expect(view.tipOpacity()).toBeGreaterThan(0);
    expect(view.tipOpacity()).toBeLessThan(1);
    expect(view.typed()).toBe(tips[0]);
    advanceTo(sampleAfter(fadeAt + 500));
    expect([view.tipOpacity(), view.cursorShown()]).toStrictEqual([1, true]);
    // The next tip, from its start: at most a sample's worth typed.
    expect(tips[1].startsWith(view.typed())).toBe(true);
    expect(Array.from(view.typed()).length).toBeLessThanOrEqual(kProgressSampleMs / 32);
  });

  it.each([
    ['pt', 26],
    ['en', 25],
    ['ja', 25],
  ])('in %s the tips cycle through %i texts', async (language, count) => {
    await i18next.changeLanguage(language);
    const view = mount();
    const seen: string[] = [];
    let now = 0;
    let tipStart = 0;
    for (let index = 0; index <= count; index += 1) {
      const whole = (i18next.t('analysis.tips', { returnObjects: true }) as string[])[index % count];
      // The first sample of this tip's rest.
      const restingAt = sampleAfter(tipStart + 32 * Array.from(whole).length);
      advance(restingAt - now);
      now = restingAt;
      seen.push(view.typed());
      tipStart += 32 * Array.from(whole).length + 5_500;
    }
    expect(new Set(seen.slice(0, count)).size).toBe(count);
    expect(seen[count]).toBe(seen[0]);
  });
});

describe('the star', () => {
  it('pulses in steps through a 2.4 s cycle, palest half way, and draws nothing new between steps while no tip is typed', () => {
    const view = mount();
    const star = () => view.container.querySelector('.analysis-running-icon path')!;
    const shown = () => [star().getAttribute('fill-opacity'), star().getAttribute('transform')];
    const scaled = (scale: string) => `translate(16 16) scale(${scale}) translate(-16 -16)`;
    expect(shown()).toStrictEqual(['1', scaled('1')]);
    advance(1_200);
    expect(shown()).toStrictEqual(['0.4', scaled('0.85')]);
    advance(kPulseStepMs);
    expect(Number(star().getAttribute('fill-opacity'))).toBeGreaterThan(0.4);
    advance(1_200 - kPulseStepMs);
    expect(shown()).toStrictEqual(['1', scaled('1')]);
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
    advance(10_950);
    expect(view.message()).toBe('Almost there…');
    advance(sampleAfter(11_000) - 10_950);
    expect(view.message()).toBe('Synthesizing character arcs…');
  });

  it('a fresh wait starts at pass 1 with the first bar active', () => {
    const view = mount(0, null);
    expect(view.message()).toBe('Mapping your manuscript…');
    expect(view.steps()).toStrictEqual(['analysis-running-step step-active', 'analysis-running-step', 'analysis-running-step']);
    advance(sampleAfter(12_000));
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

  it('runs on one timer, which unmounting stops', () => {
    const view = mount();
    expect(vi.getTimerCount()).toBe(1);
    view.unmount();
    expect(vi.getTimerCount()).toBe(0);
  });
});
