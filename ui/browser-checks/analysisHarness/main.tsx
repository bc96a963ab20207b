// The signed-in interface opened on the analysis screen of one manuscript,
// with a fake core that holds the scene the page was given in
// `window.__ANALYSIS_SCENE__`: the stored analyses, the credit balance, and
// perhaps a run already under way. Runs started here never answer.
import { createRoot } from 'react-dom/client';
import { MemoryRouter } from 'react-router';
import { createFakeIpc, fakeIdToken, installFakeIpc } from '../../src/bridge/fakeBridge';
import type { AnalysisType, Manuscript } from '../../src/bridge/types';
import { setupI18n } from '../../src/i18n/setupI18n';
import { sampleAnalyses } from '../../test/sampleAnalyses';
import { AnimatedBackground } from '../../src/shell/AnimatedBackground';
import { bootTheme } from '../../src/shell/bootTheme';
import '../../src/shell/fonts.css';
import { AppRoutes } from '../../src/shell/routes';
import '../../src/shell/styles.css';
import { AuthProvider, useAuth } from '../../src/stores/AuthContext';
import { useManuscriptStore } from '../../src/stores/manuscriptStore';

export interface AnalysisScene {
  stored: AnalysisType[];
  balance: number | null;
  run?: { type: AnalysisType; elapsedSeconds: number };
}

declare global {
  interface Window {
    __ANALYSIS_SCENE__?: AnalysisScene;
  }
}

const scene: AnalysisScene = window.__ANALYSIS_SCENE__ ?? { stored: [], balance: 3 };

const manuscript: Manuscript = {
  id: 'm1',
  title: 'The Harbour Letters',
  author: 'Ada Lovelace',
  file_path: null,
  file_format: 'docx',
  word_count: 60_000,
  language_code: 'en',
  version_hash: 'hash-1',
  imported_at: '2025-03-01T09:00:00+00:00',
  last_modified_at: '2025-03-01T09:00:00+00:00',
  narrative_perspective: 'third_person',
  narrator_name: null,
};

const claims = { sub: 'demo|writer', name: 'Ada Lovelace', email: 'ada@example.com', exp: Math.floor(Date.now() / 1000) + 3600 };

installFakeIpc(
  createFakeIpc({
    auth_try_refresh: () => ({ access_token: 'demo-access-token', id_token: fakeIdToken(claims) }),
    get_credit_balance: () => {
      if (scene.balance === null) throw 'backend unreachable: offline';
      return scene.balance;
    },
    get_manuscripts: () => [manuscript],
    get_manuscript: () => manuscript,
    get_analysis_cache: (args) => {
      const type = (args as { analysisType: AnalysisType }).analysisType;
      return scene.stored.includes(type) ? sampleAnalyses[type] : null;
    },
    run_analysis: () => new Promise(() => {}),
    get_analysis_jobs: () => [],
  }),
);

if (scene.run) {
  const store = useManuscriptStore.getState();
  const runId = store.setRunningAnalysis(manuscript.id, scene.run.type, null);
  const startedAt = Date.now() - scene.run.elapsedSeconds * 1_000;
  useManuscriptStore.setState({
    runningAnalyses: { [manuscript.id]: { runId, type: scene.run.type, startedAt, replacedId: null, fromKeptJob: false } },
  });
}

function SignedInOnAnalysis() {
  const { user, isLoading } = useAuth();
  if (isLoading || !user) return null;
  return (
    <MemoryRouter initialEntries={[`/manuscript/${manuscript.id}/analysis`]}>
      <AppRoutes />
    </MemoryRouter>
  );
}

await setupI18n();
bootTheme();
createRoot(document.getElementById('root')!).render(
  <AuthProvider>
    <AnimatedBackground />
    <SignedInOnAnalysis />
  </AuthProvider>,
);
