// An in-place edit of one text: a click swaps the display for a field whose
// text is selected, Enter or leaving the field commits, Escape drops the edit.
import { useEffect, useRef, useState, type ChangeEvent, type KeyboardEvent, type RefObject } from 'react';

export interface InlineEdit {
  isEditing: boolean;
  text: string;
  inputRef: RefObject<HTMLInputElement | null>;
  start(current: string): void;
  /** Props for the field: its text, Enter, Escape and leaving it. */
  fieldProps: {
    value: string;
    onChange(event: ChangeEvent<HTMLInputElement>): void;
    onKeyDown(event: KeyboardEvent<HTMLInputElement>): void;
    onBlur(): void;
  };
}

// `save` gets the edit text and resolves once the commit has been handled,
// sent or not; editing ends after it either way.
export function useInlineEdit(save: (text: string) => Promise<void>): InlineEdit {
  const [isEditing, setIsEditing] = useState(false);
  const [text, setText] = useState('');
  const inputRef = useRef<HTMLInputElement | null>(null);
  // Refs, not state: the blur that removing the field fires comes before React
  // has re-rendered, and must see that the edit already ended (Escape) or is
  // being committed (Enter), so it neither commits nor commits twice.
  const editingRef = useRef(false);
  const committingRef = useRef(false);
  const textRef = useRef('');
  const selectTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => () => clearTimeout(selectTimer.current), []);

  const finish = () => {
    editingRef.current = false;
    setIsEditing(false);
  };

  const commit = async () => {
    if (!editingRef.current || committingRef.current) return;
    committingRef.current = true;
    try {
      await save(textRef.current);
    } finally {
      committingRef.current = false;
      finish();
    }
  };

  return {
    isEditing,
    text,
    inputRef,
    start(current) {
      textRef.current = current;
      setText(current);
      editingRef.current = true;
      setIsEditing(true);
      // After the click has been handled and the field exists: select it all,
      // so that typing replaces the old text.
      clearTimeout(selectTimer.current);
      selectTimer.current = setTimeout(() => inputRef.current?.select(), 0);
    },
    fieldProps: {
      value: text,
      onChange(event) {
        textRef.current = event.target.value;
        setText(event.target.value);
      },
      onKeyDown(event) {
        if (event.key === 'Enter') {
          event.preventDefault();
          void commit();
        } else if (event.key === 'Escape') {
          event.preventDefault();
          if (!committingRef.current) finish();
        }
      },
      onBlur() {
        void commit();
      },
    },
  };
}
