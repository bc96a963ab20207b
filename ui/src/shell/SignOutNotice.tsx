// Shown over the sign-in screen when the last sign-out ended the session but
// the core could not remove the kept tokens: the writer should know they stay
// on disk. The text is the core's own; the screen has no catalogue texts.
interface SignOutNoticeProps {
  text: string;
  onDismiss(): void;
}

export function SignOutNotice({ text, onDismiss }: SignOutNoticeProps) {
  return (
    <div className="error-banner signout-notice" role="alert">
      <span>{text}</span>
      <button type="button" className="btn btn-ghost" onClick={onDismiss}>
        Dismiss
      </button>
    </div>
  );
}
