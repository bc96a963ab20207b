// The trail above a screen of one manuscript: the library, then the
// manuscript's overview under its title ("—" until the title is known).
import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';

export function ManuscriptBreadcrumb({ manuscriptId, title }: { manuscriptId: string; title: string | null }) {
  const { t } = useTranslation();
  return (
    <nav className="breadcrumb">
      <Link className="breadcrumb-link" to="/library">
        {t('nav.library')}
      </Link>
      <span className="breadcrumb-sep" aria-hidden="true">
        ›
      </span>
      <Link className="breadcrumb-link" to={`/manuscript/${manuscriptId}`}>
        {title ?? '—'}
      </Link>
    </nav>
  );
}
