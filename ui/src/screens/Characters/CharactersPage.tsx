// The character review: the writer approves, merges or deletes the names the
// import was unsure of, removes or adds characters, and in a first-person
// manuscript chooses the narrator.
import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router';
import type { Character } from '../../bridge/types';
import { LazyBlocks } from '../../components/LazyBlocks';
import { ManuscriptBreadcrumb } from '../../components/ManuscriptBreadcrumb';
import { AddCharacterForm } from './AddCharacterForm';
import { ConfirmedCharacterRow } from './ConfirmedCharacterRow';
import { MergeTargets } from './mergeTargets';
import { NarratorSentence } from './NarratorSentence';
import { PendingCharacterCard } from './PendingCharacterCard';
import { useCharacterReview } from './useCharacterReview';
import './characters.css';

// Drawn a block at a time (a review may hold hundreds of names); the heights
// of a block not drawn yet, in CSS pixels, are rough averages.
const kPendingBlock = 20;
const kPendingCardHeight = 250;
const kConfirmedBlock = 50;
const kConfirmedRowHeight = 46;

export function CharactersPage() {
  const { id } = useParams();
  // A new manuscript id is a new entry: all view state starts afresh.
  return <CharacterReviewScreen key={id ?? ''} manuscriptId={id} />;
}

function CharacterReviewScreen({ manuscriptId }: { manuscriptId: string | undefined }) {
  const { t } = useTranslation();
  const review = useCharacterReview(manuscriptId);
  const { manuscript, characters, error } = review;
  // An approval changes one character: every other keeps its object, so
  // only the changed card and row are drawn again.
  const pending = useMemo(() => characters.filter((character) => !character.nlp_verified), [characters]);
  const confirmed = useMemo(() => characters.filter((character) => character.nlp_verified), [characters]);

  if (review.isLoading) {
    return (
      <div className="empty-state">
        <div className="spinner" style={{ width: 28, height: 28, borderWidth: 3 }} />
      </div>
    );
  }

  const isFirstPerson = manuscript?.narrative_perspective === 'first_person';
  const narratorName = manuscript?.narrator_name ?? null;

  return (
    <>
      <div className="page-header">
        <div>
          <ManuscriptBreadcrumb manuscriptId={manuscriptId ?? ''} title={manuscript ? manuscript.title : null} />
          <h1 className="page-title">{t('characters.title')}</h1>
        </div>
      </div>
      <div className="page-body">
        {error !== null && (
          <div className="error-banner">
            <span>{error}</span>
            <button type="button" className="btn btn-ghost" onClick={review.dismissError}>
              {t('characters.dismiss')}
            </button>
          </div>
        )}

        <AddCharacterForm onAdd={review.handleAdd} />

        {pending.length > 0 && (
          <section style={{ marginBottom: 32 }}>
            <h2 className="section-heading">{t('characters.needs_review', { count: String(pending.length) })}</h2>
            <p className="cr-hint">{t('characters.needs_review_hint')}</p>
            <div className="cr-list">
              <MergeTargets.Provider value={confirmed}>
                <LazyBlocks
                  items={pending}
                  blockSize={kPendingBlock}
                  estimateHeight={(block) => block.length * kPendingCardHeight}
                  render={(character: Character) => (
                    <PendingCharacterCard
                      key={character.id}
                      character={character}
                      canMerge={confirmed.length > 0}
                      onApprove={review.handleApprove}
                      onDelete={review.handleDelete}
                      onMerge={review.handleMerge}
                    />
                  )}
                />
              </MergeTargets.Provider>
            </div>
          </section>
        )}

        {confirmed.length > 0 && (
          <section>
            <h2 className="section-heading">{t('characters.confirmed', { count: String(confirmed.length) })}</h2>
            {isFirstPerson && (
              <p className="cr-hint">
                {t('characters.first_person_hint')}{' '}
                {narratorName !== null ? (
                  <>
                    <NarratorSentence name={narratorName} />{' '}
                    <button
                      type="button"
                      className="btn btn-ghost"
                      style={{ padding: '2px 8px', fontSize: 12 }}
                      onClick={() => void review.handleSetNarrator(null)}
                    >
                      {t('characters.narrator_clear')}
                    </button>
                  </>
                ) : (
                  t('characters.narrator_prompt')
                )}
              </p>
            )}
            <div className="cr-confirmed-list">
              <LazyBlocks
                items={confirmed}
                blockSize={kConfirmedBlock}
                estimateHeight={(block) => block.length * kConfirmedRowHeight}
                render={(character: Character) => (
                  <ConfirmedCharacterRow
                    key={character.id}
                    character={character}
                    isNarrator={narratorName === character.canonical_name}
                    showNarratorButton={isFirstPerson}
                    onSetNarrator={review.handleSetNarrator}
                    onDelete={review.handleDelete}
                  />
                )}
              />
            </div>
          </section>
        )}

        {characters.length === 0 && (
          <div className="empty-state">
            <div className="empty-state-icon" aria-hidden="true">
              👤
            </div>
            <div className="empty-state-title">{t('characters.empty_title')}</div>
            <div className="empty-state-body">{t('characters.empty_body')}</div>
          </div>
        )}
      </div>
    </>
  );
}
