// Typed access to the core's commands: one map from each command name to its
// argument object and reply, a generic `callCommand` typed from it, and one thin
// function per command that fixes the argument keys and their defaults.
import { invokeRaw } from './callCommand';
import type {
  AnalysisCache,
  AnalysisJob,
  AnalysisType,
  AuthStateInfo,
  Character,
  Manuscript,
  Scene,
  SceneCharacter,
} from './types';

type NoArgs = Record<string, never>;

export interface CommandMap {
  get_manuscripts: { args: NoArgs; reply: Manuscript[] };
  get_manuscript: { args: { id: string }; reply: Manuscript | null };
  delete_manuscript: { args: { id: string }; reply: null };
  update_manuscript: {
    args: { manuscriptId: string; title: string; author: string | null };
    reply: null;
  };
  get_scenes: { args: { manuscriptId: string }; reply: Scene[] };
  get_characters: { args: { manuscriptId: string }; reply: Character[] };
  get_scene_characters: { args: { manuscriptId: string }; reply: SceneCharacter[] };
  get_analysis_cache: {
    args: { manuscriptId: string; versionHash: string; analysisType: string | null };
    reply: AnalysisCache | null;
  };
  delete_analysis_cache_by_type: {
    args: { manuscriptId: string; analysisType: string };
    reply: null;
  };
  import_manuscript: { args: { filePath: string }; reply: Manuscript };
  run_analysis: {
    args: { manuscriptId: string; accessToken: string | null; analysisType: string; replace: boolean };
    reply: AnalysisCache;
  };
  get_analysis_jobs: { args: NoArgs; reply: AnalysisJob[] };
  verify_pending_characters: {
    args: { manuscriptId: string; accessToken: string | null };
    reply: number;
  };
  add_character: {
    args: { manuscriptId: string; name: string; aliases: string | null };
    reply: Character;
  };
  delete_character: { args: { characterId: string }; reply: null };
  approve_character: { args: { characterId: string }; reply: null };
  merge_characters: { args: { sourceId: string; targetId: string }; reply: null };
  set_narrator: { args: { manuscriptId: string; narratorName: string | null }; reply: null };
  get_credit_balance: {
    args: { accessToken: string | null; email: string | null };
    reply: number;
  };
  create_checkout_session: {
    args: { accessToken: string | null; packageId: string };
    reply: string;
  };
  submit_feedback: { args: { body: string; accessToken: string | null }; reply: null };
  auth_restore_session: { args: { accessToken: string; idToken: string }; reply: null };
  auth_read_stored_session: { args: NoArgs; reply: AuthStateInfo };
  auth_try_refresh: { args: NoArgs; reply: AuthStateInfo };
  // The sign-in's address, for the writer to open by hand when no browser shows it.
  auth_login: { args: NoArgs; reply: string };
  auth_logout: { args: NoArgs; reply: null };
}

type CommandName = keyof CommandMap;

function callCommand<Name extends CommandName>(
  name: Name,
  args?: CommandMap[Name]['args'],
): Promise<CommandMap[Name]['reply']> {
  return invokeRaw(name, args ?? {}) as Promise<CommandMap[Name]['reply']>;
}

export const getManuscripts = () => callCommand('get_manuscripts', {});

export const getManuscript = (id: string) => callCommand('get_manuscript', { id });

export const deleteManuscript = (id: string) => callCommand('delete_manuscript', { id });

// The callers pass null for "no author"; the value is sent as given.
export const updateManuscript = (manuscriptId: string, title: string, author: string | null) =>
  callCommand('update_manuscript', { manuscriptId, title, author });

export const getScenes = (manuscriptId: string) => callCommand('get_scenes', { manuscriptId });

export const getCharacters = (manuscriptId: string) =>
  callCommand('get_characters', { manuscriptId });

export const getSceneCharacters = (manuscriptId: string) =>
  callCommand('get_scene_characters', { manuscriptId });

export const getAnalysisCache = (
  manuscriptId: string,
  versionHash: string,
  analysisType: string | null = null,
) => callCommand('get_analysis_cache', { manuscriptId, versionHash, analysisType });

export const deleteAnalysisCacheByType = (manuscriptId: string, analysisType: string) =>
  callCommand('delete_analysis_cache_by_type', { manuscriptId, analysisType });

export const importManuscript = (filePath: string) =>
  callCommand('import_manuscript', { filePath });

// `replace`: a re-run that the core answers with a new analysis, never the
// stored one, and that replaces the stored analyses of its type only once it
// has stored its own.
export const runAnalysis = (
  manuscriptId: string,
  accessToken: string | null = null,
  analysisType: AnalysisType | string = 'standard',
  replace = false,
) => callCommand('run_analysis', { manuscriptId, accessToken, analysisType, replace });

// The signed-in writer's kept jobs: a run of one of them resumes it.
export const getAnalysisJobs = () => callCommand('get_analysis_jobs', {});

export const verifyPendingCharacters = (manuscriptId: string, accessToken: string | null = null) =>
  callCommand('verify_pending_characters', { manuscriptId, accessToken });

export const addCharacter = (manuscriptId: string, name: string, aliases: string | null = null) =>
  callCommand('add_character', { manuscriptId, name, aliases });

export const deleteCharacter = (characterId: string) =>
  callCommand('delete_character', { characterId });

export const approveCharacter = (characterId: string) =>
  callCommand('approve_character', { characterId });

export const mergeCharacters = (sourceId: string, targetId: string) =>
  callCommand('merge_characters', { sourceId, targetId });

// null clears the narrator.
export const setNarrator = (manuscriptId: string, narratorName: string | null) =>
  callCommand('set_narrator', { manuscriptId, narratorName });

export const getCreditBalance = (accessToken: string | null, email: string | null = null) =>
  callCommand('get_credit_balance', { accessToken, email });

export const createCheckoutSession = (args: CommandMap['create_checkout_session']['args']) =>
  callCommand('create_checkout_session', args);

export const submitFeedback = (args: CommandMap['submit_feedback']['args']) =>
  callCommand('submit_feedback', args);

export const authRestoreSession = (args: CommandMap['auth_restore_session']['args']) =>
  callCommand('auth_restore_session', args);

// The token pair the core keeps in the platform's secret store (both null
// when none is kept); never the refresh token.
export const authReadStoredSession = () => callCommand('auth_read_stored_session', {});

export const authTryRefresh = () => callCommand('auth_try_refresh', {});

export const authLogin = () => callCommand('auth_login', {});

export const authLogout = () => callCommand('auth_logout', {});
