import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import * as commands from './commands';
import { createFakeIpc, installFakeIpc, type FakeIpc } from './fakeBridge';
import { listenEvent } from './events';
import {
  confirmDialog,
  encodePathHeader,
  openFileDialog,
  openInBrowser,
  pickAndImportManuscript,
  removeFile,
  saveFileDialog,
  writeFileBytes,
} from './plugins';

let ipc: FakeIpc;

beforeEach(() => {
  ipc = installFakeIpc(createFakeIpc());
});

afterEach(() => {
  delete window.__PELMORA_IPC__;
});

const lastCall = () => ipc.calls[ipc.calls.length - 1];

describe('core command functions send their keys with their defaults', () => {
  const rows: { name: string; call: () => Promise<unknown>; cmd: string; args: object }[] = [
    { name: 'get_manuscripts with an empty object', call: () => commands.getManuscripts(), cmd: 'get_manuscripts', args: {} },
    { name: 'get_manuscript', call: () => commands.getManuscript('m1'), cmd: 'get_manuscript', args: { id: 'm1' } },
    { name: 'delete_manuscript', call: () => commands.deleteManuscript('m1'), cmd: 'delete_manuscript', args: { id: 'm1' } },
    {
      name: 'update_manuscript with a null author',
      call: () => commands.updateManuscript('m1', 'Title', null),
      cmd: 'update_manuscript',
      args: { manuscriptId: 'm1', title: 'Title', author: null },
    },
    { name: 'get_scenes', call: () => commands.getScenes('m1'), cmd: 'get_scenes', args: { manuscriptId: 'm1' } },
    { name: 'get_characters', call: () => commands.getCharacters('m1'), cmd: 'get_characters', args: { manuscriptId: 'm1' } },
    {
      name: 'get_scene_characters',
      call: () => commands.getSceneCharacters('m1'),
      cmd: 'get_scene_characters',
      args: { manuscriptId: 'm1' },
    },
    {
      name: 'get_analysis_cache without a type sends null',
      call: () => commands.getAnalysisCache('m1', 'h1'),
      cmd: 'get_analysis_cache',
      args: { manuscriptId: 'm1', versionHash: 'h1', analysisType: null },
    },
    {
      name: 'get_analysis_cache with a type',
      call: () => commands.getAnalysisCache('m1', 'h1', 'deep'),
      cmd: 'get_analysis_cache',
      args: { manuscriptId: 'm1', versionHash: 'h1', analysisType: 'deep' },
    },
    {
      name: 'delete_analysis_cache_by_type',
      call: () => commands.deleteAnalysisCacheByType('m1', 'structural'),
      cmd: 'delete_analysis_cache_by_type',
      args: { manuscriptId: 'm1', analysisType: 'structural' },
    },
    { name: 'import_manuscript', call: () => commands.importManuscript('/a b.docx'), cmd: 'import_manuscript', args: { filePath: '/a b.docx' } },
    {
      name: 'run_analysis with only an id sends a null token and "standard"',
      call: () => commands.runAnalysis('m1'),
      cmd: 'run_analysis',
      args: { manuscriptId: 'm1', accessToken: null, analysisType: 'standard', replace: false },
    },
    {
      name: 'run_analysis of a re-run with token and type',
      call: () => commands.runAnalysis('m1', 'tok', 'deep', true),
      cmd: 'run_analysis',
      args: { manuscriptId: 'm1', accessToken: 'tok', analysisType: 'deep', replace: true },
    },
    { name: 'get_analysis_jobs with an empty object', call: () => commands.getAnalysisJobs(), cmd: 'get_analysis_jobs', args: {} },
    {
      name: 'verify_pending_characters without a token',
      call: () => commands.verifyPendingCharacters('m1'),
      cmd: 'verify_pending_characters',
      args: { manuscriptId: 'm1', accessToken: null },
    },
    {
      name: 'add_character without aliases sends null',
      call: () => commands.addCharacter('m1', 'Ana'),
      cmd: 'add_character',
      args: { manuscriptId: 'm1', name: 'Ana', aliases: null },
    },
    { name: 'delete_character', call: () => commands.deleteCharacter('c1'), cmd: 'delete_character', args: { characterId: 'c1' } },
    { name: 'approve_character', call: () => commands.approveCharacter('c1'), cmd: 'approve_character', args: { characterId: 'c1' } },
    {
      name: 'merge_characters',
      call: () => commands.mergeCharacters('c1', 'c2'),
      cmd: 'merge_characters',
      args: { sourceId: 'c1', targetId: 'c2' },
    },
    {
      name: 'set_narrator with null clears',
      call: () => commands.setNarrator('m1', null),
      cmd: 'set_narrator',
      args: { manuscriptId: 'm1', narratorName: null },
    },
    {
      name: 'get_credit_balance without an email sends null',
      call: () => commands.getCreditBalance('tok'),
      cmd: 'get_credit_balance',
      args: { accessToken: 'tok', email: null },
    },
    {
      name: 'create_checkout_session takes its object',
      call: () => commands.createCheckoutSession({ accessToken: null, packageId: 'pack_3' }),
      cmd: 'create_checkout_session',
      args: { accessToken: null, packageId: 'pack_3' },
    },
    {
      name: 'submit_feedback keeps the body untrimmed',
      call: () => commands.submitFeedback({ body: '  hi ', accessToken: 'tok' }),
      cmd: 'submit_feedback',
      args: { body: '  hi ', accessToken: 'tok' },
    },
    {
      name: 'auth_restore_session',
      call: () => commands.authRestoreSession({ accessToken: 'a', idToken: 'i' }),
      cmd: 'auth_restore_session',
      args: { accessToken: 'a', idToken: 'i' },
    },
    {
      name: 'auth_read_stored_session',
      call: () => commands.authReadStoredSession(),
      cmd: 'auth_read_stored_session',
      args: {},
    },
    { name: 'auth_try_refresh', call: () => commands.authTryRefresh(), cmd: 'auth_try_refresh', args: {} },
    { name: 'auth_login', call: () => commands.authLogin(), cmd: 'auth_login', args: {} },
    { name: 'auth_logout', call: () => commands.authLogout(), cmd: 'auth_logout', args: {} },
  ];

  it.each(rows)('$name', async ({ call, cmd, args }) => {
    ipc.setHandler(cmd, () => null);
    await call();
    expect(lastCall().cmd).toBe(cmd);
    // Exact keys: nothing extra, nothing left undefined.
    expect(lastCall().args).toStrictEqual(args);
  });
});

describe('replies and rejections pass through untouched', () => {
  it('resolves with the decoded reply', async () => {
    ipc.setHandler('get_credit_balance', () => 0);
    await expect(commands.getCreditBalance(null)).resolves.toBe(0);
  });

  it('rejects with the core text as a plain string', async () => {
    ipc.setHandler('get_manuscripts', () => {
      throw 'Not authenticated';
    });
    await expect(commands.getManuscripts()).rejects.toBe('Not authenticated');
  });

  it('rejects with a plain text when no transport is installed', async () => {
    delete window.__PELMORA_IPC__;
    const reason = await commands.getManuscripts().catch((error: unknown) => error);
    expect(typeof reason).toBe('string');
  });
});

describe('plugin wrappers', () => {
  it.each([
    { name: 'a chosen path', reply: '/books/novel.docx', expected: '/books/novel.docx' },
    { name: 'a reply object read through path', reply: { path: '/books/x.scriv' }, expected: '/books/x.scriv' },
    { name: 'a cancelled dialog', reply: null, expected: null },
  ])('openFileDialog: $name', async ({ reply, expected }) => {
    ipc.setHandler('plugin:dialog|open', () => reply);
    await expect(openFileDialog({ multiple: false })).resolves.toBe(expected);
    expect(lastCall().args).toStrictEqual({ options: { multiple: false } });
  });

  it('pickAndImportManuscript makes no import call when the dialog is cancelled', async () => {
    ipc.setHandler('plugin:dialog|open', () => null);
    await expect(pickAndImportManuscript()).resolves.toBeNull();
    expect(ipc.callsOf('import_manuscript')).toHaveLength(0);
  });

  it('pickAndImportManuscript passes the rejection of the import on', async () => {
    ipc.setHandler('plugin:dialog|open', () => '/tmp/notes.txt');
    ipc.setHandler('import_manuscript', () => {
      throw 'Unsupported file format: /tmp/notes.txt';
    });
    await expect(pickAndImportManuscript()).rejects.toBe('Unsupported file format: /tmp/notes.txt');
    expect(ipc.callsOf('import_manuscript')[0].args).toStrictEqual({ filePath: '/tmp/notes.txt' });
  });

  it.each([
    { name: 'a title given as text', options: 'Delete manuscript' as const, args: { message: 'Sure?', title: 'Delete manuscript' } },
    {
      name: 'an object with kind and no labels',
      options: { title: 'Delete manuscript', kind: 'warning' as const },
      args: { message: 'Sure?', title: 'Delete manuscript', kind: 'warning' },
    },
    {
      name: 'labels renamed for the shell',
      options: { okLabel: 'Yes', cancelLabel: 'No' },
      args: { message: 'Sure?', okButtonLabel: 'Yes', cancelButtonLabel: 'No' },
    },
    { name: 'no options', options: undefined, args: { message: 'Sure?' } },
  ])('confirmDialog: $name', async ({ options, args }) => {
    ipc.setHandler('plugin:dialog|confirm', () => true);
    await expect(confirmDialog('Sure?', options)).resolves.toBe(true);
    expect(lastCall().args).toStrictEqual(args);
  });

  it('saveFileDialog, removeFile and openInBrowser send their keys', async () => {
    ipc.setHandler('plugin:dialog|save', () => '/out/a.pdf');
    ipc.setHandler('plugin:fs|remove', () => null);
    ipc.setHandler('plugin:opener|open_url', () => null);
    const options = { filters: [{ name: 'PDF', extensions: ['pdf'] }], defaultPath: 'Novel – Standard.pdf' };
    await expect(saveFileDialog(options)).resolves.toBe('/out/a.pdf');
    expect(lastCall().args).toStrictEqual({ options });
    await removeFile('/out/a.pdf');
    expect(lastCall().args).toStrictEqual({ path: '/out/a.pdf' });
    await openInBrowser('https://pay.example/checkout');
    expect(lastCall().args).toStrictEqual({ url: 'https://pay.example/checkout' });
  });

  it.each([
    { name: 'plain ASCII', path: '/tmp/report.pdf', header: '%2Ftmp%2Freport.pdf' },
    { name: 'spaces and an en dash', path: '/My Book – Deep.pdf', header: '%2FMy%20Book%20%E2%80%93%20Deep.pdf' },
    { name: 'unreserved marks kept', path: "a-b_c.d!e~f*g'h(i)", header: "a-b_c.d!e~f*g'h(i)" },
    { name: 'non-ASCII letters', path: '/Ñandú/ü.pdf', header: '%2F%C3%91and%C3%BA%2F%C3%BC.pdf' },
  ])('writeFileBytes header path: $name', async ({ path, header }) => {
    ipc.setHandler('plugin:fs|write_file', () => null);
    const bytes = new Uint8Array([37, 80, 68, 70]);
    await writeFileBytes(path, bytes);
    expect(encodePathHeader(path)).toBe(header);
    expect(lastCall().args).toBe(bytes);
    expect(lastCall().headers).toStrictEqual({ path: header, options: '{}' });
  });
});

describe('listenEvent', () => {
  it('subscribes with the callback id, delivers payloads and unsubscribes in order', async () => {
    const payloads: unknown[] = [];
    const unsubscribe = await listenEvent('auth-error', (payload) => payloads.push(payload));
    const listen = ipc.callsOf('plugin:event|listen')[0].args as Record<string, unknown>;
    expect(listen).toMatchObject({ event: 'auth-error', target: { kind: 'Any' } });
    expect(typeof listen.handler).toBe('number');

    ipc.emit('auth-error', 'CSRF state mismatch — possible CSRF attack');
    expect(payloads).toEqual(['CSRF state mismatch — possible CSRF attack']);

    await unsubscribe();
    expect(ipc.callsOf('plugin:event|unlisten')[0].args).toStrictEqual({ event: 'auth-error', eventId: 1 });
    expect(ipc.listenerCount('auth-error')).toBe(0);
    ipc.emit('auth-error', 'later');
    expect(payloads).toHaveLength(1);
  });

  it('rejects with the shell text when the subscription is refused', async () => {
    ipc.setHandler('plugin:event|listen', () => {
      throw 'Command plugin:event|listen not allowed by ACL';
    });
    await expect(listenEvent('payment-success', () => {})).rejects.toBe(
      'Command plugin:event|listen not allowed by ACL',
    );
  });
});
