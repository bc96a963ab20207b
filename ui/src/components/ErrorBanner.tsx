// A failure shown as the command gave it, with a button that puts it away.
const kDismissPadding = { padding: '4px 10px' };

export function ErrorBanner({ text, dismissLabel, onDismiss }: { text: string; dismissLabel: string; onDismiss(): void }) {
  return (
    <div className="error-banner" role="alert">
      <span>{text}</span>
      <button type="button" className="btn btn-ghost" style={kDismissPadding} onClick={onDismiss}>
        {dismissLabel}
      </button>
    </div>
  );
}
