// Adding a character by hand: a button that opens a small form for a name and
// an optional "also known as" text.
import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';

interface AddCharacterFormProps {
  /** Given the trimmed name and aliases; reports its own failure, never rejects. */
  onAdd(name: string, aliases: string): Promise<void>;
}

export function AddCharacterForm({ onAdd }: AddCharacterFormProps) {
  const { t } = useTranslation();
  const [isOpen, setIsOpen] = useState(false);
  const [name, setName] = useState('');
  const [aliases, setAliases] = useState('');
  const [isAdding, setIsAdding] = useState(false);
  const canSubmit = !isAdding && name.trim() !== '';

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    // Enter in a field submits too; it counts only while the button could be pressed.
    if (!canSubmit) return;
    setIsAdding(true);
    try {
      await onAdd(name.trim(), aliases.trim());
      // Emptied and closed after a failed add as well: the failure is in the banner.
      setName('');
      setAliases('');
      setIsOpen(false);
    } finally {
      setIsAdding(false);
    }
  };

  if (!isOpen) {
    return (
      <div style={{ marginBottom: 24 }}>
        <button type="button" className="btn btn-ghost" onClick={() => setIsOpen(true)}>
          {t('characters.add_manually')}
        </button>
      </div>
    );
  }

  return (
    <form className="cr-add-form card" onSubmit={(event) => void submit(event)}>
      <div className="cr-add-title">{t('characters.add_title')}</div>
      <div className="cr-add-fields">
        <label className="cr-add-field">
          <span className="cr-add-label">{t('characters.add_name_label')}</span>
          <input
            className="cr-add-input"
            value={name}
            placeholder={t('characters.add_name_placeholder')}
            autoFocus
            onChange={(event) => setName(event.target.value)}
          />
        </label>
        <label className="cr-add-field">
          <span className="cr-add-label">
            {t('characters.add_aliases_label')} <span className="cr-add-optional">{t('characters.add_aliases_optional')}</span>
          </span>
          <input
            className="cr-add-input"
            value={aliases}
            placeholder={t('characters.add_aliases_placeholder')}
            onChange={(event) => setAliases(event.target.value)}
          />
        </label>
      </div>
      <div className="cr-add-actions">
        <button type="submit" className="btn btn-primary" disabled={!canSubmit}>
          {isAdding ? (
            <>
              <span className="spinner" /> {t('characters.add_adding')}
            </>
          ) : (
            t('characters.add_btn')
          )}
        </button>
        {/* Closing keeps both texts for the next opening. */}
        <button type="button" className="btn btn-ghost" onClick={() => setIsOpen(false)}>
          {t('characters.cancel')}
        </button>
      </div>
    </form>
  );
}
