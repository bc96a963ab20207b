// The library: greets the writer, lists the manuscripts as cards, imports a new
// one (open dialog, import, name verification, then the character review) and
// deletes one after the native confirmation.
import { useCallback, useEffect, useRef, useState, type MouseEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { useShallow } from 'zustand/react/shallow';
import { verifyPendingCharacters } from '../../bridge/commands';
import { confirmDialog } from '../../bridge/plugins';
import { rejectionText } from '../../bridge/rejectionText';
import type { Manuscript } from '../../bridge/types';
import { ErrorBanner } from '../../components/ErrorBanner';
import { LazyBlocks } from '../../components/LazyBlocks';
import { LoadingState } from '../../components/LoadingState';
import { getAccessToken, useAuth } from '../../stores/AuthContext';
import { useManuscriptStore } from '../../stores/manuscriptStore';
import { firstName } from '../../stores/sessionClaims';
import { ImportButtonLabel } from './ImportButtonLabel';
import { ManuscriptCard } from './ManuscriptCard';
import './library.css';

const kGreetingCount = 8;
// Cards are drawn a block at a time, the rest as the writer scrolls; an
// undrawn block is a box of about its height (four cards to a row).
const kCardBlock = 24;
const estimateCardsHeight = (cards: readonly Manuscript[]) => Math.ceil(cards.length / 4) * 186;

export function LibraryPage() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { user } = useAuth();
  const { manuscripts, isLoading, isImporting, error } = useManuscriptStore(
    useShallow((state) => ({
      manuscripts: state.manuscripts,
      isLoading: state.isLoading,
      isImporting: state.isImporting,
      error: state.error,
    })),
  );
  const { loadManuscripts, importManuscript, deleteManuscript, clearError } = useManuscriptStore.getState();

  // Drawn once per mount: the greeting stays while the list changes under it.
  const [greetingIndex] = useState(() => Math.floor(Math.random() * kGreetingCount));
  const [isVerifying, setIsVerifying] = useState(false);
  const [deleteError, setDeleteError] = useState<string | null>(null);

  useEffect(() => {
    void loadManuscripts();
  }, [loadManuscripts]);

  const name = firstName(user);
  // An array element's key is built at run time, which the key types cannot follow.
  const title = name
    ? t(`library.greetings.${greetingIndex}` as 'library.title', { name })
    : t('library.title');
  const count = manuscripts.length;
  const subtitle = t('library.subtitle', { count });
  const importPhase = isVerifying ? 'verifying' : isImporting ? 'importing' : 'idle';
  const importDisabled = importPhase !== 'idle';

  async function handleImport() {
    setDeleteError(null);
    const manuscript = await importManuscript();
    if (!manuscript) return;
    setIsVerifying(true);
    try {
      await verifyPendingCharacters(manuscript.id, getAccessToken());
    } catch {
      // Verification only tidies the pending names; the review works without it.
    } finally {
      setIsVerifying(false);
    }
    navigate(`/manuscript/${manuscript.id}/characters`);
  }

  async function handleDeleteManuscript(event: MouseEvent, id: string) {
    event.stopPropagation();
    setDeleteError(null);
    try {
      const confirmed = await confirmDialog(t('library.delete_confirm'), {
        title: t('library.delete_confirm_title'),
        kind: 'warning',
      });
      if (confirmed) await deleteManuscript(id);
    } catch (reason) {
      // The card staying put is not enough: say why nothing was deleted.
      setDeleteError(rejectionText(reason));
    }
  }

  // The cards' handlers stay the same functions from drawing to drawing, so
  // that a card is drawn again only when its manuscript changes.
  const latestDelete = useRef(handleDeleteManuscript);
  latestDelete.current = handleDeleteManuscript;
  const openManuscript = useCallback((id: string) => navigate(`/manuscript/${id}`), [navigate]);
  const deleteFromCard = useCallback((event: MouseEvent, id: string) => void latestDelete.current(event, id), []);

  let body;
  if (isLoading) {
    body = <LoadingState />;
  } else if (count === 0) {
    body = (
      <div className="empty-state">
        <div className="empty-state-icon" aria-hidden="true">
          📖
        </div>
        <div className="empty-state-title">{t('library.empty_title')}</div>
        <div className="empty-state-body">{t('library.empty_body')}</div>
        <button type="button" className="btn btn-primary" disabled={importDisabled} onClick={() => void handleImport()}>
          <ImportButtonLabel phase={importPhase} idleText={t('library.import_first')} />
        </button>
      </div>
    );
  } else {
    body = (
      <div className="manuscript-grid">
        <LazyBlocks
          items={manuscripts}
          blockSize={kCardBlock}
          estimateHeight={estimateCardsHeight}
          render={(manuscript: Manuscript) => (
            <ManuscriptCard key={manuscript.id} manuscript={manuscript} onOpen={openManuscript} onDelete={deleteFromCard} />
          )}
        />
      </div>
    );
  }

  return (
    <>
      <div className="page-header">
        <div>
          <h1 className="page-title">{title}</h1>
          <div className="page-subtitle">{subtitle}</div>
        </div>
        <button type="button" className="btn btn-primary" disabled={importDisabled} onClick={() => void handleImport()}>
          <ImportButtonLabel phase={importPhase} idleText={t('library.import')} idleMark="＋" />
        </button>
      </div>
      <div className="page-body">
        {error !== null && <ErrorBanner text={error} dismissLabel={t('library.dismiss')} onDismiss={clearError} />}
        {deleteError !== null && (
          <ErrorBanner text={deleteError} dismissLabel={t('library.dismiss')} onDismiss={() => setDeleteError(null)} />
        )}
        {body}
      </div>
    </>
  );
}
