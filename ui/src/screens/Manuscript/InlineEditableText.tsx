// A text of the overview's header that turns into a field when clicked.
import type { InlineEdit } from './useInlineEdit';

const kClickToEdit = 'Click to edit';
// The hover fill and the tooltip hug the text instead of the header's width.
const kHugText = { width: 'fit-content', maxWidth: '100%' };

interface InlineEditableTextProps {
  edit: InlineEdit;
  /** What shows while not editing. */
  shown: string;
  /** What the field starts from. */
  current: string;
  displayClassName: string;
  fieldClassName: string;
  heading?: boolean;
}

export function InlineEditableText({ edit, shown, current, displayClassName, fieldClassName, heading = false }: InlineEditableTextProps) {
  if (edit.isEditing) {
    return <input className={fieldClassName} ref={edit.inputRef} autoFocus {...edit.fieldProps} />;
  }
  const Display = heading ? 'h1' : 'div';
  return (
    <Display
      className={`${displayClassName} inline-editable`}
      data-tooltip={kClickToEdit}
      style={kHugText}
      onClick={() => edit.start(current)}
    >
      {shown}
    </Display>
  );
}
