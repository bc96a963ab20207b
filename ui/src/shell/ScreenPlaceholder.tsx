// Stands in for a screen that is not built yet: the page frame with its title.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useAuth } from '../stores/AuthContext';
import { firstName } from '../stores/sessionClaims';

export function ScreenPlaceholder({ title }: { title: string }) {
  return (
    <div className="page-header">
      <div>
        <h1 className="page-title">{title}</h1>
      </div>
    </div>
  );
}

// The library's header greets the signed-in writer by first name.
export function LibraryPlaceholder() {
  const { t } = useTranslation();
  const { user } = useAuth();
  const [greetingIndex] = useState(() => Math.floor(Math.random() * 8));
  const name = firstName(user);
  const title = name ? t(`library.greetings.${greetingIndex}` as 'library.title', { name }) : t('library.title');
  return <ScreenPlaceholder title={title} />;
}
