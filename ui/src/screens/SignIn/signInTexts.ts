// The sign-in screen's own texts, outside the catalogue: the screen follows the
// language of the tagline on display, not the interface language.

export type SignInLanguage = 'en' | 'es' | 'fr' | 'de' | 'it' | 'ja' | 'ko' | 'pt';

interface Tagline {
  lang: SignInLanguage;
  text: string;
}

export const signInTaglines: readonly Tagline[] = [
  { lang: 'en', text: 'Editorial analysis made for novelists, by novelists' },
  { lang: 'es', text: 'Análisis editorial hecho por novelistas, para novelistas' },
  { lang: 'fr', text: 'Analyse éditoriale faite par des romanciers, pour des romanciers' },
  { lang: 'de', text: 'Von Romanautoren für Romanautoren gemacht' },
  { lang: 'it', text: 'Analisi editoriale fatta da romanzieri, per romanzieri' },
  { lang: 'ja', text: '小説家による、小説家のための編集分析' },
  { lang: 'ko', text: '소설가를 위해, 소설가가 만든 편집 분석' },
  { lang: 'pt', text: 'Análise editorial feita por romancistas, para romancistas' },
];

// The taglines are typed letter by letter, rest, fade, and give way to the
// next, forever; shown three letters to a sample, a few samples a second, so
// the screen at rest repaints seldom.
export const kTaglineTiming = { typeIntervalMs: 38, restMs: 3200, fadeMs: 500, cursorBlinkMs: 520 };
export const kTaglineSampleMs = 3 * kTaglineTiming.typeIntervalMs;

export const signInLanguageNames: Record<SignInLanguage, string> = {
  en: 'English',
  es: 'Español',
  fr: 'Français',
  de: 'Deutsch',
  it: 'Italiano',
  ja: '日本語',
  ko: '한국어',
  pt: 'Português',
};

interface InfoSection {
  title: string;
  paragraphs: string[];
}

interface SignInTexts {
  moreInfo: string;
  what: InfoSection;
  how: InfoSection;
  privacy: InfoSection;
}

export const signInTexts: Partial<Record<string, SignInTexts>> = {
  en: {
    moreInfo: 'More info',
    what: {
      title: 'What is Pelmora?',
      paragraphs: [
        "Pelmora is an editorial analysis tool. It reads your manuscript the way a thoughtful editor would — tracing character arcs, mapping the timeline, following plot threads — and returns a structured editorial report written in your manuscript's own language.",
        "It doesn't rewrite. It doesn't judge your voice. It asks the questions a good editor asks, so you can answer them on your own terms.",
      ],
    },
    how: {
      title: 'How it works',
      paragraphs: [
        'Your manuscript is analysed in three passes.',
        'In the first, Pelmora maps the structure: chapters, scenes, characters, and narrative perspective. In the second, it reads each section in context, tracking character consistency, the shape of the timeline, and how plot threads develop. In the third pass, it synthesises everything into your report.',
        'That report covers four areas: character arcs and consistency, timeline and pacing, open and resolved plot threads, and an overall editorial assessment — all written in the language of your manuscript, regardless of your interface language.',
      ],
    },
    privacy: {
      title: 'Privacy',
      paragraphs: [
        'Your manuscript stays on your computer. Its full text is sent to the AI only when you run an analysis, and then discarded. When you import, only the names Pelmora is unsure of are sent to be checked, each with a few sentences around it. Your text is not stored on any Pelmora server.',
        'Everything Pelmora keeps — your characters, scenes, and analysis results — is saved locally on your computer. No one else has access to it. Not even us.',
      ],
    },
  },
  es: {
    moreInfo: 'Más información',
    what: {
      title: '¿Qué es Pelmora?',
      paragraphs: [
        'Pelmora es una herramienta de análisis editorial. Lee tu manuscrito como lo haría un editor atento —siguiendo los arcos de los personajes, trazando la cronología, acompañando los hilos argumentales— y te devuelve un informe editorial estructurado, escrito en el idioma de tu manuscrito.',
        'No reescribe. No juzga tu voz. Plantea las preguntas que plantearía un buen editor, para que puedas responderlas a tu manera.',
      ],
    },
    how: {
      title: 'Cómo funciona',
      paragraphs: [
        'Tu manuscrito se analiza en tres fases.',
        'En la primera, Pelmora traza la estructura: capítulos, escenas, personajes y perspectiva narrativa. En la segunda, lee cada sección en su contexto y sigue la coherencia de los personajes, la forma de la cronología y la evolución de los hilos argumentales. En la tercera, lo sintetiza todo en tu informe.',
        'El informe abarca cuatro áreas: arcos y coherencia de los personajes, cronología y ritmo, hilos argumentales abiertos y resueltos, y una valoración editorial general, todo escrito en el idioma de tu manuscrito, sea cual sea el idioma de la interfaz.',
      ],
    },
    privacy: {
      title: 'Privacidad',
      paragraphs: [
        'Tu manuscrito se queda en tu equipo. Su texto completo solo se envía a la IA cuando inicias un análisis, y después se descarta. Al importar, solo se envían, para comprobarlos, los nombres de los que Pelmora no está seguro, cada uno con algunas frases de su contexto. Tu texto no se guarda en ningún servidor de Pelmora.',
        'Todo lo que Pelmora conserva —tus personajes, escenas y resultados de análisis— se guarda localmente en tu equipo. Nadie más tiene acceso. Ni siquiera nosotros.',
      ],
    },
  },
  fr: {
    moreInfo: 'En savoir plus',
    what: {
      title: 'Qu’est-ce que Pelmora ?',
      paragraphs: [
        'Pelmora est un outil d’analyse éditoriale. Il lit votre manuscrit comme le ferait un éditeur attentif — en suivant l’arc des personnages, en retraçant la chronologie, en accompagnant les fils d’intrigue — et vous remet un rapport éditorial structuré, rédigé dans la langue de votre manuscrit.',
        'Il ne réécrit pas. Il ne juge pas votre voix. Il pose les questions qu’un bon éditeur poserait, pour que vous puissiez y répondre à votre façon.',
      ],
    },
    how: {
      title: 'Comment ça marche',
      paragraphs: [
        'Votre manuscrit est analysé en trois étapes.',
        'Lors de la première, Pelmora cartographie la structure : chapitres, scènes, personnages et point de vue narratif. Lors de la deuxième, il lit chaque partie dans son contexte, en suivant la cohérence des personnages, la forme de la chronologie et l’évolution des fils d’intrigue. Lors de la troisième, il fait la synthèse de l’ensemble dans votre rapport.',
        'Ce rapport couvre quatre domaines : l’arc et la cohérence des personnages, la chronologie et le rythme, les fils d’intrigue ouverts et résolus, et un bilan éditorial d’ensemble — le tout rédigé dans la langue de votre manuscrit, quelle que soit la langue de l’interface.',
      ],
    },
    privacy: {
      title: 'Confidentialité',
      paragraphs: [
        'Votre manuscrit reste sur votre ordinateur. Son texte complet n’est envoyé à l’IA que lorsque vous lancez une analyse, puis il est supprimé. À l’importation, seuls les noms dont Pelmora n’est pas sûr sont envoyés pour vérification, chacun avec quelques phrases de son contexte. Votre texte n’est conservé sur aucun serveur de Pelmora.',
        'Tout ce que Pelmora conserve — vos personnages, vos scènes et vos résultats d’analyse — est enregistré localement sur votre ordinateur. Personne d’autre n’y a accès. Pas même nous.',
      ],
    },
  },
  de: {
    moreInfo: 'Mehr erfahren',
    what: {
      title: 'Was ist Pelmora?',
      paragraphs: [
        'Pelmora ist ein Werkzeug für die Manuskriptanalyse. Es liest dein Manuskript so, wie es ein aufmerksames Lektorat tun würde – es verfolgt die Entwicklung der Figuren, ordnet die Chronologie und begleitet die Handlungsstränge – und liefert dir einen strukturierten Lektoratsbericht in der Sprache deines Manuskripts.',
        'Es schreibt nichts um. Es bewertet nicht deine Stimme. Es stellt die Fragen, die ein gutes Lektorat stellt, damit du sie auf deine Weise beantworten kannst.',
      ],
    },
    how: {
      title: 'So funktioniert es',
      paragraphs: [
        'Dein Manuskript wird in drei Durchgängen analysiert.',
        'Im ersten erfasst Pelmora die Struktur: Kapitel, Szenen, Figuren und Erzählperspektive. Im zweiten liest es jeden Abschnitt im Zusammenhang und verfolgt die Konsistenz der Figuren, den Verlauf der Chronologie und die Entwicklung der Handlungsstränge. Im dritten fasst es alles in deinem Lektoratsbericht zusammen.',
        'Der Bericht umfasst vier Bereiche: Entwicklung und Konsistenz der Figuren, Chronologie und Erzähltempo, offene und aufgelöste Handlungsstränge sowie ein Gesamturteil des Lektorats – alles in der Sprache deines Manuskripts, unabhängig von der Sprache der Oberfläche.',
      ],
    },
    privacy: {
      title: 'Datenschutz',
      paragraphs: [
        'Dein Manuskript bleibt auf deinem Computer. Sein vollständiger Text wird nur dann an die KI geschickt, wenn du eine Analyse startest, und danach verworfen. Beim Import werden nur die Namen, bei denen sich Pelmora nicht sicher ist, zur Prüfung geschickt, jeder mit ein paar Sätzen aus seinem Umfeld. Dein Text wird auf keinem Server von Pelmora gespeichert.',
        'Alles, was Pelmora aufbewahrt – deine Figuren, Szenen und Analyseergebnisse –, wird lokal auf deinem Computer gespeichert. Niemand sonst hat Zugriff darauf. Nicht einmal wir.',
      ],
    },
  },
  it: {
    moreInfo: 'Per saperne di più',
    what: {
      title: 'Che cos’è Pelmora?',
      paragraphs: [
        'Pelmora è uno strumento di analisi editoriale. Legge il tuo manoscritto come farebbe un editor attento — seguendo l’arco dei personaggi, ricostruendo la cronologia, accompagnando i fili narrativi — e ti restituisce un rapporto editoriale strutturato, scritto nella lingua del tuo manoscritto.',
        'Non riscrive. Non giudica la tua voce. Pone le domande che porrebbe un buon editor, perché tu possa rispondere a modo tuo.',
      ],
    },
    how: {
      title: 'Come funziona',
      paragraphs: [
        'Il tuo manoscritto viene analizzato in tre fasi.',
        'Nella prima, Pelmora ricostruisce la struttura: capitoli, scene, personaggi e prospettiva narrativa. Nella seconda, legge ogni sezione nel suo contesto, seguendo la coerenza dei personaggi, l’andamento della cronologia e lo sviluppo dei fili narrativi. Nella terza, sintetizza tutto nel tuo rapporto.',
        'Il rapporto copre quattro aree: archi e coerenza dei personaggi, cronologia e ritmo, fili narrativi aperti e risolti, e una valutazione editoriale complessiva — tutto scritto nella lingua del tuo manoscritto, qualunque sia la lingua dell’interfaccia.',
      ],
    },
    privacy: {
      title: 'Riservatezza',
      paragraphs: [
        'Il tuo manoscritto resta sul tuo computer. Il suo testo completo viene inviato all’IA solo quando avvii un’analisi, e poi eliminato. All’importazione vengono inviati, per una verifica, solo i nomi di cui Pelmora non è sicuro, ciascuno con alcune frasi del suo contesto. Il tuo testo non viene conservato sui server di Pelmora.',
        'Tutto ciò che Pelmora conserva — i tuoi personaggi, le scene e i risultati delle analisi — è salvato localmente sul tuo computer. Nessun altro vi ha accesso. Nemmeno noi.',
      ],
    },
  },
  ja: {
    moreInfo: '詳しく見る',
    what: {
      title: 'Pelmoraとは？',
      paragraphs: [
        'Pelmoraは編集分析ツールです。思慮深い編集者のようにあなたの原稿を読み、登場人物のアークをたどり、時系列を整理し、プロットラインを追って、原稿と同じ言語で書かれた体系的な編集レポートをお届けします。',
        '書き直すことはしません。あなたの文体を評価することもしません。優れた編集者が投げかける問いを示し、あなた自身のやり方で答えられるようにします。',
      ],
    },
    how: {
      title: '仕組み',
      paragraphs: [
        '原稿は3つのステップで分析されます。',
        '最初のステップでは、Pelmoraが章、シーン、登場人物、語りの視点といった構成を把握します。2番目のステップでは、各部分を文脈の中で読み、登場人物の一貫性、時系列の流れ、プロットラインの展開を追います。3番目のステップでは、そのすべてをレポートにまとめます。',
        'レポートは4つの領域を扱います。登場人物のアークと一貫性、時系列とペース配分、未解決・解決済みのプロットライン、そして編集面からの総評です。すべて、表示言語にかかわらず、原稿と同じ言語で書かれます。',
      ],
    },
    privacy: {
      title: 'プライバシー',
      paragraphs: [
        '原稿はあなたのコンピューターに保存されたままです。原稿の全文がAIに送られるのは分析を実行したときだけで、分析後は破棄されます。インポート時には、Pelmoraが判断に迷った人名だけが、それぞれ前後の数文とともに確認のために送信されます。あなたの文章がPelmoraのサーバーに保存されることはありません。',
        'Pelmoraが保持するもの（登場人物、シーン、分析結果）はすべて、あなたのコンピューターにローカルで保存されます。他の誰もアクセスできません。私たちでさえも。',
      ],
    },
  },
  ko: {
    moreInfo: '자세히 알아보기',
    what: {
      title: 'Pelmora란?',
      paragraphs: [
        'Pelmora는 편집 분석 도구입니다. 사려 깊은 편집자처럼 원고를 읽으며 인물 변화를 따라가고, 타임라인을 정리하고, 플롯 라인을 추적한 뒤, 원고와 같은 언어로 작성된 체계적인 편집 보고서를 돌려드립니다.',
        '원고를 고쳐 쓰지 않습니다. 작가의 목소리를 평가하지도 않습니다. 좋은 편집자가 던질 질문을 건네어, 작가가 자신만의 방식으로 답할 수 있게 합니다.',
      ],
    },
    how: {
      title: '작동 방식',
      paragraphs: [
        '원고는 세 단계로 분석됩니다.',
        '첫 번째 단계에서 Pelmora는 장, 장면, 등장인물, 서술 시점 등 구성을 파악합니다. 두 번째 단계에서는 각 부분을 맥락 속에서 읽으며 인물 일관성, 타임라인의 흐름, 플롯 라인의 전개를 추적합니다. 세 번째 단계에서는 이 모든 것을 보고서로 종합합니다.',
        '보고서는 네 가지 영역을 다룹니다. 인물 변화와 일관성, 타임라인과 전개 속도, 열린 플롯 라인과 해결된 플롯 라인, 그리고 편집자 관점의 총평입니다. 모두 인터페이스 언어와 관계없이 원고와 같은 언어로 작성됩니다.',
      ],
    },
    privacy: {
      title: '개인정보 보호',
      paragraphs: [
        '원고는 사용자의 컴퓨터에 그대로 남습니다. 원고 전문은 분석을 실행할 때만 AI에 전송되며, 분석이 끝나면 폐기됩니다. 가져올 때는 Pelmora가 확실하지 않은 이름만 각각 앞뒤의 몇 문장과 함께 확인을 위해 전송됩니다. 사용자의 글은 Pelmora 서버에 저장되지 않습니다.',
        'Pelmora가 보관하는 모든 것, 즉 등장인물, 장면, 분석 결과는 사용자의 컴퓨터에 로컬로 저장됩니다. 다른 누구도 접근할 수 없습니다. 저희도 마찬가지입니다.',
      ],
    },
  },
  pt: {
    moreInfo: 'Mais informação',
    what: {
      title: 'O que é o Pelmora?',
      paragraphs: [
        'O Pelmora é uma ferramenta de análise editorial. Ele lê seu manuscrito como um editor atento leria — acompanhando o arco dos personagens, traçando a cronologia, seguindo os fios narrativos — e devolve um relatório editorial estruturado, escrito no idioma do seu manuscrito.',
        'Ele não reescreve. Não julga sua voz. Faz as perguntas que um bom editor faria, para que você possa respondê-las do seu jeito.',
      ],
    },
    how: {
      title: 'Como funciona',
      paragraphs: [
        'Seu manuscrito é analisado em três etapas.',
        'Na primeira, o Pelmora mapeia a estrutura: capítulos, cenas, personagens e perspectiva narrativa. Na segunda, lê cada seção em seu contexto, acompanhando a consistência dos personagens, a forma da cronologia e o desenvolvimento dos fios narrativos. Na terceira, sintetiza tudo no seu relatório.',
        'O relatório abrange quatro áreas: arcos e consistência dos personagens, cronologia e ritmo, fios narrativos abertos e resolvidos, e uma avaliação editorial geral — tudo escrito no idioma do seu manuscrito, seja qual for o idioma da interface.',
      ],
    },
    privacy: {
      title: 'Privacidade',
      paragraphs: [
        'Seu manuscrito fica no seu computador. O texto completo só é enviado à IA quando você inicia uma análise, e depois é descartado. Na importação, só os nomes sobre os quais o Pelmora tem dúvida são enviados para verificação, cada um com algumas frases do seu contexto. Seu texto não fica guardado em nenhum servidor do Pelmora.',
        'Tudo o que o Pelmora guarda — seus personagens, cenas e resultados de análise — fica salvo localmente no seu computador. Ninguém mais tem acesso. Nem mesmo nós.',
      ],
    },
  },
};

// A language without texts of its own reads the English ones.
export function textsFor(lang: string): SignInTexts {
  return signInTexts[lang] ?? (signInTexts.en as SignInTexts);
}
