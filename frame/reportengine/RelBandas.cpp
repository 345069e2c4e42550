// Lays bands out into pages, and forms into cells of pages.
#include "frame/reportengine/Relatorio.h"

#include <algorithm>
#include <cmath>

namespace {

void colocaBloco(RelPagina &pagina, const RelBloco &bloco, QPointF origem)
{
    for (RelItem item : bloco.itens) {
        item.ret.translate(origem);
        pagina.itens << item;
    }
}

// A band just made: its items move onto the page.
void colocaBloco(RelPagina &pagina, RelBloco &&bloco, QPointF origem)
{
    for (RelItem &item : bloco.itens) {
        item.ret.translate(origem);
        pagina.itens << std::move(item);
    }
}

QString chaveTexto(const QVariant &v)
{
    // Compared as shown, so 1 and 1.0 or a date and its date-time fall together.
    return RelFormataValor(v);
}

// Lays the bands out page after page. Without an output every page is kept
// and framed (page header and footer) at the end, when their count is known;
// with one each page goes to it as soon as its last band is placed, so only
// the page being filled is held.
class Diagramador {
public:
    // The body of a finished page (bands placed, header and footer not yet);
    // false stops the layout there.
    using Saida = std::function<bool(RelPagina &)>;

    explicit Diagramador(const RelBandas &b, Saida saida = {}) : m_b(b), m_area(b.papel.areaUtilMm()), m_saida(std::move(saida))
    {
        RelContexto ctx;
        ctx.fonte = b.fonte;
        if (b.cabecalhoPagina)
            m_altCabecalho = std::max(0.0, b.cabecalhoPagina(ctx).alturaMm);
        if (b.rodapePagina)
            m_altRodape = std::max(0.0, b.rodapePagina(ctx).alturaMm);
    }

    void executa()
    {
        novaPagina();
        const int linhas = m_b.fonte ? m_b.fonte->linhas() : 0;
        const int niveis = int(m_b.grupos.size());
        RelContexto base;
        base.fonte = m_b.fonte;

        if (m_b.tituloBanda) {
            RelContexto ctx = base;
            ctx.inicio = 0;
            ctx.fim = linhas - 1;
            coloca(m_b.tituloBanda(ctx));
        }

        QList<QString> chaves(niveis);
        QList<int> inicios(niveis, 0);
        for (int l = 0; l < linhas && !m_parou; ++l) {
            RelContexto atual = base;
            atual.linha = atual.inicio = atual.fim = l;
            int quebra = niveis; // first level whose key changed
            for (int n = 0; n < niveis; ++n) {
                const QString k = m_b.grupos[n].chave ? chaveTexto(m_b.grupos[n].chave(atual)) : QString();
                if (l == 0 || k != chaves[n]) {
                    quebra = std::min(quebra, n);
                }
                if (n >= quebra)
                    chaves[n] = k;
            }
            if (l == 0)
                quebra = 0;
            if (l > 0)
                fechaGrupos(quebra, inicios, l - 1);
            // A group header keeps company with its first detail line.
            QList<RelBloco> cabecalhos;
            for (int n = quebra; n < niveis; ++n) {
                inicios[n] = l;
                if (m_b.grupos[n].cabecalho) {
                    RelContexto ctx = atual;
                    ctx.nivel = n;
                    cabecalhos << m_b.grupos[n].cabecalho(ctx);
                }
            }
            RelBloco detalhe = m_b.detalhe ? m_b.detalhe(atual) : RelBloco();
            if (!cabecalhos.isEmpty()) {
                double juntos = detalhe.alturaMm;
                for (const RelBloco &c : cabecalhos)
                    juntos += c.alturaMm;
                if (m_y + juntos > limite() + 1e-6 && m_y > topo() + 1e-6)
                    novaPagina();
                for (RelBloco &c : cabecalhos)
                    coloca(std::move(c));
            }
            coloca(std::move(detalhe));
        }
        if (m_parou)
            return;
        if (linhas > 0)
            fechaGrupos(0, inicios, linhas - 1);

        if (m_b.resumo && !m_parou) {
            RelContexto ctx = base;
            ctx.inicio = 0;
            ctx.fim = linhas - 1;
            ctx.linha = linhas - 1;
            coloca(m_b.resumo(ctx));
        }
        fechaPagina();
    }

    // The page header and footer of page `pagina` of `total` (1-based).
    void emoldura(RelPagina &p, int pagina, int total) const
    {
        RelContexto ctx;
        ctx.fonte = m_b.fonte;
        ctx.pagina = pagina;
        ctx.paginas = total;
        if (m_b.cabecalhoPagina)
            colocaBloco(p, m_b.cabecalhoPagina(ctx), m_area.topLeft());
        if (m_b.rodapePagina)
            colocaBloco(p, m_b.rodapePagina(ctx), QPointF(m_area.left(), limite()));
    }

    // Every page kept, framed.
    RelDocumento documento()
    {
        const int total = int(m_paginas.size());
        for (int p = 0; p < total; ++p)
            emoldura(m_paginas[p], p + 1, total);
        RelDocumento doc;
        doc.paginas = std::move(m_paginas);
        doc.titulo = m_b.titulo;
        doc.papel = m_b.papel;
        return doc;
    }

private:
    double topo() const { return m_area.top() + m_altCabecalho; }
    double limite() const { return m_area.bottom() - m_altRodape; }

    void fechaPagina()
    {
        if (!m_aberta)
            return;
        m_aberta = false;
        if (!m_saida) {
            // the next page holds about as many items, and its page header
            // and footer come at the end
            const qsizetype itens = m_atual.itens.size();
            m_paginas << std::move(m_atual);
            m_atual = RelPagina();
            m_atual.itens.reserve(itens + 32);
            return;
        }
        if (!m_saida(m_atual))
            m_parou = true;
        // the next page, built in the same place, holds about as many items
        m_atual.itens.clear();
    }

    void novaPagina()
    {
        fechaPagina();
        m_aberta = !m_parou;
        m_y = topo();
    }

    void coloca(RelBloco &&bloco)
    {
        if (m_parou || (bloco.alturaMm <= 0 && bloco.itens.isEmpty()))
            return;
        // A block taller than a whole page still goes on a fresh page (and
        // is cut there) rather than asking for new pages for ever.
        if (m_y + bloco.alturaMm > limite() + 1e-6 && m_y > topo() + 1e-6)
            novaPagina();
        if (m_parou)
            return;
        const double altura = std::max(0.0, bloco.alturaMm);
        colocaBloco(m_atual, std::move(bloco), QPointF(m_area.left(), m_y));
        m_y += altura;
    }

    void fechaGrupos(int ate, const QList<int> &inicios, int ultima)
    {
        for (int n = int(m_b.grupos.size()) - 1; n >= ate && !m_parou; --n) {
            if (!m_b.grupos[n].rodape)
                continue;
            RelContexto ctx;
            ctx.fonte = m_b.fonte;
            ctx.nivel = n;
            ctx.inicio = inicios[n];
            ctx.fim = ctx.linha = ultima;
            coloca(m_b.grupos[n].rodape(ctx));
        }
    }

    const RelBandas &m_b;
    QRectF m_area;
    Saida m_saida;
    double m_altCabecalho = 0, m_altRodape = 0;
    double m_y = 0;
    RelPagina m_atual;
    bool m_aberta = false, m_parou = false;
    QList<RelPagina> m_paginas;
};

} // namespace

RelDocumento RelBandas::gera() const
{
    Diagramador d(*this);
    d.executa();
    return d.documento();
}

int RelBandas::contaPaginas() const
{
    int n = 0;
    Diagramador d(*this, [&n](RelPagina &) {
        ++n;
        return true;
    });
    d.executa();
    return n;
}

int RelBandas::geraPaginas(const std::function<bool(const RelPagina &, int pagina, int total)> &saida, int total) const
{
    if (total < 0)
        total = contaPaginas();
    int n = 0;
    Diagramador *dp = nullptr;
    Diagramador d(*this, [&](RelPagina &p) {
        ++n;
        dp->emoldura(p, n, total);
        return saida(p, n, total);
    });
    dp = &d;
    d.executa();
    return n;
}

RelDocumento RelBandas::geraSobDemanda() const
{
    RelDocumento doc;
    doc.titulo = titulo;
    doc.papel = papel;
    auto bandas = std::make_shared<const RelBandas>(*this);
    doc.m_totalSobDemanda = bandas->contaPaginas();
    doc.m_bandas = std::move(bandas);
    return doc;
}

RelPagina RelDocumento::pagina(int i) const
{
    if (!m_bandas)
        return paginas.value(i);
    RelPagina achada;
    if (i < 0 || i >= m_totalSobDemanda)
        return achada;
    m_bandas->geraPaginas(
        [&](const RelPagina &p, int n, int) {
            if (n - 1 < i)
                return true;
            achada = p;
            return false;
        },
        m_totalSobDemanda);
    return achada;
}

bool RelDocumento::paraCadaPagina(const std::function<bool(int indice, const RelPagina &)> &f) const
{
    if (!m_bandas) {
        for (int i = 0; i < paginas.size(); ++i)
            if (!f(i, paginas[i]))
                return false;
        return true;
    }
    bool ok = true;
    m_bandas->geraPaginas(
        [&](const RelPagina &p, int n, int) {
            ok = f(n - 1, p);
            return ok;
        },
        m_totalSobDemanda);
    return ok;
}

RelDocumento RelDocumento::comPaginas() const
{
    if (!m_bandas)
        return *this;
    RelDocumento doc;
    doc.titulo = titulo;
    doc.papel = papel;
    paraCadaPagina([&doc](int, const RelPagina &p) {
        doc.paginas << p;
        return true;
    });
    return doc;
}

RelDocumento RelDistribui(const RelPapel &papel, const QList<RelBloco> &formularios, const RelDisposicao &d,
                          const QString &titulo)
{
    RelDocumento doc;
    doc.titulo = titulo;
    doc.papel = papel;
    const QRectF area = papel.areaUtilMm();
    const int colunas = std::max(1, d.colunas);
    // Cells take the forms' own size; a form without a width shares the
    // usable width among the columns.
    double largura = 0, alturaCelula = 0;
    for (const RelBloco &f : formularios) {
        largura = std::max(largura, f.larguraMm);
        alturaCelula = std::max(alturaCelula, f.alturaMm);
    }
    if (largura <= 0)
        largura = (area.width() - d.espacoHMm * (colunas - 1)) / colunas;
    int linhas = d.linhas;
    if (linhas <= 0)
        linhas = alturaCelula > 0 ? int(std::floor((area.height() + d.espacoVMm + 1e-6) / (alturaCelula + d.espacoVMm))) : 1;
    linhas = std::max(1, linhas);
    const int porPagina = colunas * linhas;

    int posicao = std::clamp(d.inicio, 0, porPagina - 1);
    for (const RelBloco &f : formularios) {
        if (doc.paginas.isEmpty() || posicao == 0)
            doc.paginas << RelPagina();
        const int c = posicao % colunas, l = posicao / colunas;
        colocaBloco(doc.paginas.last(), f,
                    QPointF(area.left() + c * (largura + d.espacoHMm), area.top() + l * (alturaCelula + d.espacoVMm)));
        posicao = (posicao + 1) % porPagina;
    }
    return doc;
}
