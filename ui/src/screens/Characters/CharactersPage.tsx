// The character review: the writer approves, merges or deletes the names the
// import was unsure of, removes or adds characters, and in a first-person
// manuscript chooses the narrator.
import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router';
import { ManuscriptBreadcrumb } from '../../components/ManuscriptBreadcrumb';
import { AddCharacterForm } from './AddCharacterForm';
import { ConfirmedCharacterRow } from './ConfirmedCharacterRow';
import { NarratorSentence } from './NarratorSentence';
import { PendingCharacterCard } from './PendingCharacterCard';
import { useCharacterReview } from './useCharacterReview';

export function CharactersPage() {
  const { id } = useParams();
  // A new manuscript id is a new entry: all view state starts afresh.
  return <CharacterReviewScreen key={id ?? ''} manuscriptId={id} />;
}

function CharacterReviewScreen({ manuscriptId }: { manuscriptId: string | undefined }) {
  const { t } = useTranslation();
  const review = useCharacterReview(manuscriptId);
  const { manuscript, characters, error } = review;

  if (review.isLoading) {
    return (
      <div className="empty-state">
        <div className="spinner" style={{ width: 28, height: 28, borderWidth: 3 }} />
      </div>
    );
  }

  const pending = characters.filter((character) => !character.nlp_verified);
  const confirmed = characters.filter((character) => character.nlp_verified);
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
              {pending.map((character) => (
                <PendingCharacterCard
                  key={character.id}
                  character={character}
                  allCharacters={characters}
                  onApprove={() => void review.handleApprove(character.id)}
                  onDelete={() => void review.handleDelete(character.id)}
                  onMerge={(targetId) => void review.handleMerge(character.id, targetId)}
                />
              ))}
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
              {confirmed.map((character) => (
                <ConfirmedCharacterRow
                  key={character.id}
                  character={character}
                  isNarrator={narratorName === character.canonical_name}
                  showNarratorButton={isFirstPerson}
                  onSetNarrator={(name) => void review.handleSetNarrator(name)}
                  onDelete={() => void review.handleDelete(character.id)}
                />
              ))}
            </div>
          </section>
        )}

        {characters.length === 0 && (
          <div className="empty-state">
            <div className="empty-state-icon">👤</div>
            <div className="empty-state-title">{t('characters.empty_title')}</div>
            <div className="empty-state-body">{t('characters.empty_body')}</div>
          </div>
        )}
      </div>
    </>
  );
}
